#!/usr/bin/env python3
"""The layer check catches every kind of forbidden include, lets the allowed ones through, and
passes on the real tree."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
CHECK = ROOT / "scripts" / "check_layers"

FORBIDDEN = [
    ("content/models/barn.cpp", '#include "engine/mesh/mesh_builder.h"'),
    ("runner/hen.h", '#include "engine/core/engine.h"'),
    ("world/fence.cpp", '#include "engine/backends/gl/renderer.h"'),
    ("wheel/spin.cpp", '  #  include "engine/audio/audio_system.h"'),
    ("platform/engine_thing.h", '#include "engine/core/engine.h"'),
    ("platform/assets/barn.h", '#include "runner/player_movement.h"'),
    ("platform/engine_menu.h", '#include "content/scene_table.h"'),
    ("engine/core/scene.cpp", '#include "runner/player_movement.h"'),
    ("engine/assets/mesh_builder.cpp", '#include "content/models/model_palette.h"'),
    ("engine/backends/desktop/window.cpp", '#include "run/menu_manager.h"'),
    ("engine/core/frame.cpp", "#include <GLES3/gl3.h>"),
    ("engine/core/frame.cpp", "#include <GLFW/glfw3.h>"),
    ("engine/audio/mixer.cpp", "#include <AL/al.h>"),
    ("engine/store/folder.cpp", "#include <unistd.h>"),
    ("engine/store/folder.cpp", "#include <sys/stat.h>"),
    ("engine/store/folder.cpp", "#include <fcntl.h>"),
    ("engine/store/folder.cpp", "#include <dirent.h>"),
    ("engine/core/clock.cpp", "#include <windows.h>"),
    ("engine/core/clock.cpp", "#include <emscripten.h>"),
    ("engine/core/clock.cpp", "#include <emscripten/html5.h>"),
    ("platform/engine_time.h", "#include <GLES3/gl3.h>"),
    ("content/sounds/beep.cpp", "#include <AL/alc.h>"),
    ("run/menu.cpp", "#include <unistd.h>"),
]

ALLOWED = [
    ("content/models/barn.cpp", '#include "platform/assets/mesh_builder.h"'),
    ("runner/hen.cpp", '#include "run/menu_manager.h"'),
    ("platform/engine_object.h", '#include "platform/math.h"'),
    ("engine/assets/mesh_builder.cpp", '#include "platform/assets/mesh_builder.h"'),
    ("engine/core/scene.cpp", "#include <vector>"),
    ("engine/backends/gl/renderer.cpp", "#include <GLES3/gl3.h>"),
    ("engine/backends/desktop/window.cpp", "#include <GLFW/glfw3.h>"),
    ("engine/backends/desktop/files.cpp", "#include <unistd.h>"),
    ("app/main.cpp", '#include "engine/core/engine.h"'),
    ("app/main.cpp", '#include "content/scene_table.h"'),
    ("tests/core/engine_test.cpp", '#include "engine/core/engine.h"'),
    ("tests/store/child.cpp", "#include <sys/wait.h>"),
    ("bench/render_bench.cpp", "#include <GLES3/gl3.h>"),
    ("build/generated.cpp", '#include "engine/core/engine.h"'),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for rel, line in files:
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            with path.open("a") as f:
                f.write(line + "\n")
        result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    failures = []
    for rel, line in FORBIDDEN:
        code, out = run_check([(rel, line)])
        target = line.split("include", 1)[1].strip()
        if code != 1 or f"{rel}:1: includes {target}" not in out:
            failures.append(f"not caught: {rel}: {line} (exit {code}, output {out!r})")
    for rel, line in ALLOWED:
        code, out = run_check([(rel, line)])
        if code != 0:
            failures.append(f"wrongly refused: {rel}: {line}: {out!r}")
    code, out = run_check(ALLOWED + FORBIDDEN[:2])
    if code != 1 or len(out.splitlines()) != 2:
        failures.append(f"a mixed tree should report exactly its two bad includes: {out!r}")
    real = subprocess.run([sys.executable, str(CHECK), str(ROOT)], capture_output=True, text=True)
    if real.returncode != 0:
        failures.append(f"the real tree fails the check:\n{real.stdout}")
    for f in failures:
        print(f)
    print(f"check_layers_test: {len(FORBIDDEN)} forbidden, {len(ALLOWED)} allowed, {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

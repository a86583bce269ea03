#!/usr/bin/env python3
"""The layer check catches every kind of forbidden include and folder cycle, lets the allowed
ones through, passes on the real tree, and the README shows the folder graph it prints."""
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
    # Resolved to the file first: a relative path or angle brackets are the same include.
    ("runner/hen.cpp", '#include "../engine/core/engine.h"', "engine/core/engine.h"),
    ("world/fence.cpp", "#include <engine/core/engine.h>", "engine/core/engine.h"),
    ("content/models/barn.cpp", '#include "../../engine/physics/aabb.h"', "engine/physics/aabb.h"),
    # A top-level folder nobody listed is game code.
    ("weather/rain.cpp", '#include "engine/core/engine.h"'),
    ("engine/core/frame.cpp", '#include "engine/backends/gl/renderer.h"'),
    ("engine/store/file_store.cpp", '#include "engine/backends/files/posix_file_system.h"'),
    ("run/menu.cpp", '#include "content/scene_table.h"'),
    ("autoplay/pilot.cpp", '#include "../content/layers.h"', "content/layers.h"),
    ("world/cook.cpp", "#include <chrono>"),
    ("wheel/spin.cpp", "#include <fstream>"),
    ("frontend/chest.cpp", "#include <filesystem>"),
    ("runner/hen.cpp", "#include <thread>"),
    ("content/sounds/beep.cpp", "#include <thread>"),
    ("run/menu.cpp", 'const char* home = std::getenv("HOME");'),
]

# Engine headers without the include that stops a compile outside the engine side.
UNGUARDED = [
    ("engine/core/clock.h", "#pragma once"),
    ("engine/backends/gl/batch.h", '#include "../engine_only.h"'),
    ("engine/physics/ray.h", '#include "engine/physics/engine_only.h"'),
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
    ("tools/prover.cpp", '#include "engine/core/engine.h"'),
    ("tools/prover.cpp", '#include "content/blocks/block_map.h"'),
    ("engine/session/session.cpp", '#include "engine/backends/os/system_clock.h"'),
    ("engine/backends/desktop/window.cpp", '#include "engine/backends/gl/renderer.h"'),
    ("content/scenes/menu.cpp", '#include "frontend/mm_manager.h"'),
    ("runner/hen.cpp", '#include "vocabulary/pref_keys.h"'),
    ("runner/hen.cpp", '#include "hen.h"', "runner/hen.h"),
    ("platform/worker_threads.h", "#include <thread>"),
    ("engine/backends/os/system_clock.cpp", "#include <chrono>"),
    ("engine/backends/files/data_folder.cpp", 'const char* home = std::getenv("HOME");'),
    ("tests/store/child.cpp", 'const char* home = std::getenv("HOME");'),
    ("engine/core/clock.h", '#include "../engine_only.h"'),
    ("engine/backends/gl/batch.h", '#include "../../engine_only.h"'),
    ("engine/engine_only.h", "#pragma once"),
]

# Folders that include each other, however far round, are refused with the includes that close
# the ring.
CYCLES = [
    [("runner/hen.cpp", '#include "world/fence.h"'), ("world/fence.cpp", '#include "runner/hen.h"')],
    # The runner's old knot: it reaches the run manager and the spawner through its own links now.
    [
        ("runner/player_movement.cpp", '#include "run/menu_manager.h"'),
        ("run/menu_manager.h", '#include "runner/run_manager_link.h"'),
    ],
    [("runner/player_movement.cpp", '#include "world/obs.h"'), ("world/obs.h", '#include "runner/flight_block_switch.h"')],
    [
        ("run/menu.cpp", '#include "wheel/spin.h"'),
        ("wheel/spin.cpp", '#include "frontend/chest.h"'),
        ("frontend/chest.cpp", '#include "run/menu.h"'),
    ],
    [("engine/physics/world.cpp", '#include "engine/ui/events.h"'), ("engine/ui/events.cpp", '#include "engine/physics/world.h"')],
    [
        ("engine/backends/gl/renderer.cpp", '#include "engine/backends/desktop/window.h"'),
        ("engine/backends/desktop/window.cpp", '#include "engine/backends/gl/renderer.h"'),
    ],
]


def run_check(files):
    """Each file is (path, line) or (path, line, a file of the tree the line includes)."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for rel, line, *included in files:
            for made in included:
                (root / made).parent.mkdir(parents=True, exist_ok=True)
                (root / made).touch()
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            with path.open("a") as f:
                f.write(line + "\n")
        result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    failures = []
    for probe in FORBIDDEN:
        rel, line = probe[:2]
        code, out = run_check([probe])
        what = "reads getenv" if "getenv" in line else "includes " + line.split("include", 1)[1].strip()
        if code != 1 or f"{rel}:1: {what}" not in out:
            failures.append(f"not caught: {rel}: {line} (exit {code}, output {out!r})")
    for probe in ALLOWED:
        code, out = run_check([probe])
        if code != 0:
            failures.append(f"wrongly refused: {probe[0]}: {probe[1]}: {out!r}")
    for rel, line in UNGUARDED:
        code, out = run_check([(rel, line)])
        if code != 1 or f"{rel}:1: lacks" not in out:
            failures.append(f"unguarded engine header not caught: {rel}: {line} (exit {code}, output {out!r})")
    for ring in CYCLES:
        code, out = run_check(ring)
        if code != 1 or out.count("folder cycle") != 1 or not all(f"{rel}:1:" in out for rel, _ in ring):
            failures.append(f"cycle not caught: {ring} (exit {code}, output {out!r})")
    code, out = run_check(ALLOWED + FORBIDDEN[:2])
    if code != 1 or len(out.splitlines()) != 2:
        failures.append(f"a mixed tree should report exactly its two bad includes: {out!r}")
    real = subprocess.run([sys.executable, str(CHECK), str(ROOT)], capture_output=True, text=True)
    if real.returncode != 0:
        failures.append(f"the real tree fails the check:\n{real.stdout}")
    graph = subprocess.run([sys.executable, str(CHECK), "--graph", str(ROOT)], capture_output=True, text=True)
    if f"```\n{graph.stdout}```" not in (ROOT / "README.md").read_text():
        failures.append(f"README.md does not show the folder graph check_layers --graph prints:\n{graph.stdout}")
    for f in failures:
        print(f)
    print(f"check_layers_test: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

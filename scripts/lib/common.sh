# Shared by the scripts: where things are, and installing what is missing from Debian.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${RR_BUILD_DIR:-$ROOT/build}"
JOBS="${RR_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Packages every build needs; the desktop window adds its own.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config python3 libglm-dev nlohmann-json3-dev libstb-dev
                libgtest-dev libgmock-dev libbenchmark-dev clang-format)
DESKTOP_PACKAGES=(libglfw3-dev libgles-dev libopenal-dev fonts-dejavu-core libgl1-mesa-dri xvfb xauth xdg-utils)
SOAK_PACKAGES=(time)  # GNU time: the soak's peak resident memory
STORM_PACKAGES=(strace)  # the store storm kills saves at chosen flushes
# The web page: Debian's emscripten (offline once acorn is there) and brotli to precompress the
# files; its end-to-end test drives Debian's Chromium through playwright-core from npm (with the
# machine's Node.js and npm).
WEB_PACKAGES=(emscripten node-acorn brotli)
WEB_TEST_PACKAGES=(chromium)
WEB_BUILD="${RR_WEB_BUILD_DIR:-$ROOT/build-web}"
WEB_NODE_BUILD="${RR_WEB_NODE_BUILD_DIR:-$ROOT/build-web-node}"
PLAYWRIGHT_VERSION=1.65.1

# Runs the node script $1 (and its arguments) against the built page in Chromium: with
# playwright-core installed into the web build's tools folder, outside the tree.
run_in_browser() {
    ensure_packages "${WEB_TEST_PACKAGES[@]}"
    command -v npm >/dev/null || ensure_packages npm
    local tools="$WEB_BUILD/tools"
    if ! grep -qs "\"version\": \"$PLAYWRIGHT_VERSION\"" "$tools/node_modules/playwright-core/package.json"; then
        npm install --prefix "$tools" --no-save --ignore-scripts --no-audit --no-fund --loglevel=error \
            "playwright-core@$PLAYWRIGHT_VERSION"
    fi
    RR_WEB_SITE="$WEB_BUILD/site" RR_WEB_TOOLS="$tools" RR_CHROMIUM="$(command -v chromium)" node "$@"
}
# The fuzz targets need clang's libFuzzer.
FUZZ_PACKAGES=(clang)

# Installs the named Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into $1 with the extra cmake arguments that follow.
build_into() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    ninja -C "$dir" -j "$JOBS"
}

# Builds the fuzz targets with clang into $FUZZ_BUILD and runs each over its seed corpus in
# fuzz/corpus/, with the libFuzzer arguments given (new finds go to the build folder, not the
# tree). Says so and returns when clang cannot be installed.
FUZZ_BUILD="${RR_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
run_fuzz_targets() {
    if ! ensure_packages "${FUZZ_PACKAGES[@]}" >/dev/null 2>&1 || ! command -v clang++ >/dev/null; then
        echo "fuzz targets skipped: clang is not installable here"
        return 0
    fi
    local targets=()
    for src in "$ROOT"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRR_FUZZ=ON \
        -DRR_SANITIZE=address,undefined -DRR_DESKTOP=OFF -DRR_TESTS=OFF -DRR_BENCH=OFF >/dev/null
    ninja -C "$FUZZ_BUILD" -j "$JOBS" "${targets[@]}"
    for name in "${targets[@]}"; do
        local seeds="$ROOT/fuzz/corpus/$name"
        mkdir -p "$FUZZ_BUILD/corpus/$name"
        echo "fuzzing $name $*"
        "$FUZZ_BUILD/$name" "$FUZZ_BUILD/corpus/$name" "$seeds" "$@" 2>"$FUZZ_BUILD/$name.log" ||
            { tail -n 40 "$FUZZ_BUILD/$name.log"; return 1; }
    done
}

# Shared by the scripts: where things are, and installing what is missing from Debian.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${RR_BUILD_DIR:-$ROOT/build}"
JOBS="${RR_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Packages every build needs; the desktop window adds its own.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config python3 libglm-dev nlohmann-json3-dev libstb-dev
                libgtest-dev libgmock-dev libbenchmark-dev)
DESKTOP_PACKAGES=(libglfw3-dev libgles-dev libopenal-dev fonts-dejavu-core libgl1-mesa-dri xvfb xauth xdg-utils)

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

# Installs the Debian packages the build needs, when any is missing. Sourced by ./run and ./test.
VORN_PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
               libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei qt6-translations-l10n clang libclang-rt-14-dev)

vorn_ensure_deps()
{
    local missing=()
    local p
    for p in "${VORN_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# vorn_build DIR [cmake options...]: configure (once) and build into DIR.
vorn_build()
{
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

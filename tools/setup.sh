# Shared by tools/run and tools/test: installs what is missing and configures a build folder.
# Sourced, not run: expects ROOT to be the source tree.

# Packages listed in tools/packages/<name>.list for each name given.
vesk_packages()
{
    local name
    for name in "$@"; do
        sed -e 's/#.*//' -e 's/[[:space:]]//g' "$ROOT/tools/packages/$name.list" | grep -v '^$'
    done
}

# Installs the missing packages with apt-get when run as root; otherwise prints the line to run and fails.
vesk_install()
{
    local missing=() pkg
    for pkg in $(vesk_packages "$@"); do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These packages are missing. Install them, then run this command again:"
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
        return 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || return 1
    apt-get install -y -q --no-install-recommends "${missing[@]}" || return 1
}

# Configures a folder: vesk_configure DIR [cmake options...]
vesk_configure()
{
    local dir=$1
    shift
    local launcher=()
    # A compiler cache, when the developer has one, makes rebuilds of other checkouts quick.
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
}

# Configures and builds a folder: vesk_build DIR [cmake options...]
vesk_build()
{
    local dir=$1
    shift
    vesk_configure "$dir" "$@" || return 1
    cmake --build "$dir" --parallel "${VESK_JOBS:-$(nproc)}" || return 1
}

# Shared by ./run, ./test, ./bench and CI, which source it from the project's root.

# install_packages GROUP...: installs what is missing of those groups of tools/packages.txt.
install_packages() {
    local wanted installed missing sudo=
    wanted=$(awk -v groups=" $* " '/^\[/ { on = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
                                   on && !/^#/ { for (i = 1; i <= NF; i++) print $i }' tools/packages.txt | sort -u)
    if ! grep -qs '^VERSION_CODENAME=bookworm' /etc/os-release; then
        [ -e build/build.ninja ] ||
            echo "This is not Debian 12, so nothing is installed. Tavimo needs the equivalents of:" $wanted >&2
        return
    fi
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
                awk '$1 == "installed" { print $2 }' | sort -u) || true
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
    [ -n "$missing" ] || return 0

    echo "Installing:" $missing >&2
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update >&2
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing >&2
}

# build_folder PRESET
build_folder() {
    if [ "$1" = default ]; then echo build; else echo "build/$1"; fi
}

# build PRESET [TARGET...]
build() {
    local folder
    folder=$(build_folder "$1")
    [ -e "$folder/build.ninja" ] || cmake --preset "$1" >&2
    ninja -C "$folder" "${@:2}" >&2
}

# Shared by ./run and ./test, which source it from the repository's root.

# Debian's python3-* packages are seen only by Debian's own interpreter.
python=/usr/bin/python3
export PYTHONPATH=$PWD
# Debian keeps mkfs.vfat, sgdisk, nft and the servers in the system folders, which an ordinary user's PATH lacks.
for folder in /usr/sbin /sbin; do
  [[ :$PATH: == *:$folder:* ]] || PATH=$PATH:$folder
done
export PATH

install_missing_packages() {
  local package missing=() sudo=()
  for package in $(sed 's/#.*//' tools/packages.txt); do
    [[ $(dpkg-query -W -f '${Status}' "$package" 2>/dev/null) == *"ok installed"* ]] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing ${missing[*]}"
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get -q update || echo "Some package lists are out of reach; trying the others." >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qy install --no-install-recommends "${missing[@]}"
  # These packages start a web server for the whole machine. The tests run their own, in a namespace.
  for package in nginx lighttpd; do
    if [[ " ${missing[*]} " == *" $package "* ]]; then
      "${sudo[@]}" systemctl disable --now "$package" 2>/dev/null || true
    fi
  done
}

# build PRESET [TARGET]
build() {
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1"
  cmake --build "build/$1" --target "${2:-all}"
}

#!/bin/bash
# Usage: fetch_sources.sh FOLDER PACKAGE...
# Unpacks each Debian source package, with Debian's patches applied, into FOLDER/PACKAGE unless it is there already.
# The machine's own apt settings are left alone: the source lists are private, made from the Debian mirrors it uses.
set -euo pipefail

mkdir -p "$1"
folder=$(realpath "$1")
shift

missing() {
  missing=()
  for package; do
    [ -d "$folder/$package" ] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ]
}

# A folder that holds them all may be read-only, as one shared by the users of a machine.
missing "$@" || exit 0
exec 9>"$folder/.lock"
flock 9
missing "$@" || exit 0

work=$(mktemp -d "$folder/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p parts lists/partial cache

# Both source formats are turned into their deb-src twins.
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
  if [ -f "$file" ] && grep -q debian "$file"; then
    sed -E '/^deb-src /d; s/^deb /deb-src /; s/^Types:.*/Types: deb-src/' "$file" >"parts/${file##*/}"
  fi
done
options=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/parts" -o "Dir::State::lists=$work/lists"
  -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
apt-get "${options[@]}" -qq update || echo "Some source lists are out of reach; trying the others." >&2

# A mirror may list a revision that it no longer serves, so take the newest one that downloads.
fetch() {
  local version
  for version in $(apt-cache "${options[@]}" madison "$1" | awk '/Sources$/ { print $3 }' | sort -urV); do
    if apt-get "${options[@]}" -qq source --download-only --only-source "$1=$version" >/dev/null 2>&1; then
      dpkg-source -q --no-check -x "$1_${version#*:}.dsc" "$1" >/dev/null
      mv "$1" "$folder/"
      echo "Fetched $1 $version"
      return
    fi
  done
  echo "Cannot fetch the Debian source package $1." >&2
  return 1
}

for package in "${missing[@]}"; do
  fetch "$package"
done

#!/usr/bin/env bash
# Installs the Debian packages whose message catalogues the trigram table and the evaluation
# samples are made from (data/trigrams/packages.txt), and only those that are missing.
# Runs as root, or through sudo.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
mapfile -t packages < <(grep -v '^#' "$root/data/trigrams/packages.txt" | grep .)

missing=()
for package in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" == installed ]] ||
    missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "install_catalogues: about to install ${missing[*]}" >&2
as_root=()
((EUID == 0)) || as_root=(sudo DEBIAN_FRONTEND=noninteractive)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q </dev/null >&2
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null >&2

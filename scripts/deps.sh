#!/usr/bin/env bash
# Installs the Debian packages Banneret needs to build and test, and only those
# not installed yet. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

# Add new packages here, one a line.
PACKAGES=(
  build-essential
  clang            # the sanitizer suite's compiler
  libclang-rt-dev  # its sanitizer runtimes
  llvm             # llvm-symbolizer: file and line in the sanitizers' reports
  cmake
  ninja-build
  ccache
  pkg-config
  git
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libpugixml-dev
  nlohmann-json3-dev
  libsdl2-dev
  libsdl2-image-dev
  libsdl2-ttf-dev
  libsdl2-mixer-dev
  libvorbis-dev
  libbullet-dev
  librecast-dev
  libenet-dev
  libtinygltf-dev
  libgl-dev
  libepoxy-dev
  libgl1-mesa-dri
  xvfb
  xauth
  fonts-dejavu-core
  fonts-droid-fallback
  fonts-tlwg-garuda-ttf
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "==> deps: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

echo "==> deps: installing ${missing[*]}"

if ! command -v apt-get >/dev/null 2>&1; then
  echo "deps: apt-get not found; install these packages by hand: ${missing[*]}" >&2
  exit 1
fi

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "deps: not root and sudo is not installed; as root, run: apt-get install ${missing[*]}" >&2
  exit 1
fi

# env passes the variable through sudo, which may otherwise drop it.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q)
"${apt[@]}" update </dev/null
"${apt[@]}" install "${missing[@]}" </dev/null

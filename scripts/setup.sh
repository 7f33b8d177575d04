# Sourced by run.sh, test.sh and CI: installs the Debian packages the suite needs when any is
# missing, then configures and builds one build folder.
#   vq_install_packages [more packages...]
#   vq_build <build-dir> <cmake args...>
#   vq_release_build          the optimised build of run.sh, into build/
set -euo pipefail

VQ_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VQ_PACKAGES=(cmake ninja-build g++ lld pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
  qt6-translations-l10n)

vq_install_packages() {
  local missing=()
  for p in "${VQ_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vq_jobs() { nproc 2>/dev/null || echo 2; }

vq_build() {
  local dir="$1"; shift
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$VQ_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(vq_jobs)"
}

# The optimised build: run.sh builds it and CI builds the very same, so that what CI accepts is
# what a user's ./run.sh compiles. It is a unity build (16 files to a unit), which parses the
# shared headers once per batch (the test build's took a third of the time of one object per
# file): CI, which builds both, stays in its time; an edit recompiles its batch of 16.
vq_release_build() {
  vq_build "$VQ_ROOT/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
}

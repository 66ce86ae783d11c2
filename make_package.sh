#!/usr/bin/env bash
# Builds the Debian packages of Lorivane:
# build-package/lorivane{,-window}_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
# Debian's hardening, as a package built by its own tools gets it: fortified
# functions (-D_FORTIFY_SOURCE=2, which needs the optimisation Release
# gives), stack protection, relocations read-only and bound at start-up
# (-z relro, -z now). Debian's compiler makes position-independent programs
# by default. Only the packages are built so: the sanitizers of the test
# build do not mix with fortified functions.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DLORIVANE_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "${launcher[@]}" >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)

#!/usr/bin/env bash
# Builds the Debian package of Lorivane: build-package/lorivane_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/install-packages
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DLORIVANE_TESTS=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)

#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the build makes them pass
# their validators (desktop-file-utils, appstream).
#   desktop_files_test.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop="$1"; metainfo="$2"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
echo "valid: $(basename "$desktop"), $(basename "$metainfo")"

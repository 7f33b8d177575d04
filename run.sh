#!/usr/bin/env bash
# Builds the suite (optimised) and starts one of its programs:
#   ./run.sh [vantorel|rozararez|symbrant|padrenn] [file]
source "$(dirname "$0")/scripts/setup.sh"

program="${1:-vantorel}"
case "$program" in
  vantorel|rozararez|symbrant|padrenn) shift || true ;;
  *) program=vantorel ;;  # the first argument is a file for the layout program
esac

vq_install_packages
vq_release_build
exec "$VQ_ROOT/build/bin/$program" "$@"

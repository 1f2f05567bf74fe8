#!/bin/sh
# Doxygen input filter: the engine's headers document with plain // comments; this turns a
# comment on a line of its own into a /// comment for what follows, and a comment after code
# into a ///< comment for that code, so the headers need no markup of their own.
sed -e 's|^\([[:space:]]*\)// |\1/// |' \
    -e 's|^\([[:space:]]*\)//$|\1///|' \
    -e 's|^\([[:space:]]*[^[:space:]/].*[^:]\)[[:space:]]// |\1 ///< |' "$1"

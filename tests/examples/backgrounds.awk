# Reads a `tmux capture-pane -e -p` screen and prints, for every cell, its row, column, character
# and background ("default", a palette number or r;g;b), one cell a line, so that a test can compare
# the background under a character with the one around it.
function setBackground(params,    n, p, i) {
    n = split(params, p, ";")
    if (params == "") {
        background = "default"
    }
    for (i = 1; i <= n; i++) {
        if (p[i] == "0" || p[i] == "49") {
            background = "default"
        } else if (p[i] == "48" && p[i + 1] == "5") {
            background = p[i + 2]
            i += 2
        } else if (p[i] == "48" && p[i + 1] == "2") {
            background = p[i + 2] ";" p[i + 3] ";" p[i + 4]
            i += 4
        } else if (p[i] == "38" && (p[i + 1] == "5" || p[i + 1] == "2")) {
            i += p[i + 1] == "5" ? 2 : 4
        } else if (p[i] ~ /^4[0-7]$/ || p[i] ~ /^10[0-7]$/) {
            background = p[i]
        }
    }
}
BEGIN { background = "default" }
{
    line = $0
    column = 0
    while (length(line) > 0) {
        if (match(line, /^\033\[[0-9;]*m/)) {
            setBackground(substr(line, 3, RLENGTH - 3))
            line = substr(line, RLENGTH + 1)
        } else {
            print NR - 1, column, substr(line, 1, 1), background
            line = substr(line, 2)
            column++
        }
    }
}

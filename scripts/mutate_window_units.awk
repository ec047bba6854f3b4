# Writes the mutants of one C++ source for mutate_window_units.sh: each small change alone, as a
# whole copy of the file OUT/NNN.cpp, and a line of OUT/list a change:
#   NNN <tab> line <tab> original line <tab> changed line
# Comments, string and character literals and preprocessor lines are never changed. Operators are
# found by the spaces clang-format puts around binary operators, which leaves template brackets,
# `->`, `<<` and rvalue references alone. Usage: awk -v out=DIR -f mutate_window_units.awk FILE
# POSIX awk only (mawk, gawk, busybox).

{ src[NR] = $0 }

END {
    n = NR
    mask_lines()
    count = 0
    for (i = 1; i <= n; i++) {
        operators(i)
        negated_ifs(i)
    }
    dropped_statements()
}

# masked[i]: line i with comments, literals and preprocessor lines blanked, columns kept.
function mask_lines(    i, j, c, d, line, m, state) {
    state = "code"
    for (i = 1; i <= n; i++) {
        line = src[i]
        m = ""
        if (state == "code" && line ~ /^[ \t]*#/) {
            masked[i] = blank(line)
            continue
        }
        for (j = 1; j <= length(line); j++) {
            c = substr(line, j, 1)
            d = substr(line, j + 1, 1)
            if (state == "code") {
                if (c == "/" && d == "/") { m = m blank(substr(line, j)); break }
                if (c == "/" && d == "*") { state = "block"; m = m "  "; j++; continue }
                if (c == "\"") { state = "string"; m = m " "; continue }
                if (c == "'") { state = "char"; m = m " "; continue }
                m = m c
            } else if (state == "block") {
                if (c == "*" && d == "/") { state = "code"; m = m "  "; j++; continue }
                m = m " "
            } else {
                if (c == "\\") { m = m "  "; j++; continue }
                if ((state == "string" && c == "\"") || (state == "char" && c == "'")) state = "code"
                m = m " "
            }
        }
        masked[i] = m
    }
}

function blank(s) {
    gsub(/./, " ", s)
    return s
}

function spaced_before(m, p) { return p == 1 || substr(m, 1, p - 1) ~ /^[ \t]*$/ || substr(m, p - 1, 1) == " " }
function spaced_after(m, p) { return p > length(m) || substr(m, p, 1) == " " }

# `&&` and `||` swapped, a comparison moved by one, a logical not dropped.
function operators(i,    m, p, two, one, to) {
    m = masked[i]
    for (p = 1; p <= length(m); p++) {
        two = substr(m, p, 2)
        one = substr(m, p, 1)
        to = ""
        if (two == "&&") to = "||"
        else if (two == "||") to = "&&"
        else if (two == "<=") to = "<"
        else if (two == ">=") to = ">"
        else if (two == "==") to = "!="
        else if (two == "!=") to = "=="
        if (to != "") {
            if (spaced_before(m, p) && spaced_after(m, p + 2)) change(i, p, 2, to)
            p++
            continue
        }
        if (one == "<" || one == ">") {
            if (spaced_before(m, p) && spaced_after(m, p + 1)) change(i, p, 1, one "=")
        } else if (one == "!") {
            change(i, p, 1, "")
        }
    }
}

function change(i, p, len, to,    cut) {
    cut = substr(src[i], 1, p - 1) to substr(src[i], p + len)
    clear()
    edit[i] = cut
    emit(i, cut)
}

# `if (cond)` as `if (!(cond))`, the condition on one line or several; not one that declares or
# assigns (`if (const char* why = ...)`), which would no longer compile.
function negated_ifs(i,    m, p, q, j, depth, c, cond, k) {
    m = masked[i]
    for (p = 1; p + 3 <= length(m); p++) {
        if (substr(m, p, 4) != "if (") continue
        if (p > 1 && substr(m, p - 1, 1) ~ /[A-Za-z0-9_]/) continue
        depth = 0
        cond = ""
        for (j = i; j <= n; j++) {
            for (q = (j == i ? p + 3 : 1); q <= length(masked[j]); q++) {
                c = substr(masked[j], q, 1)
                if (c == "(") depth++
                else if (c == ")" && --depth == 0) break
                if (depth == 1 && !(j == i && q == p + 3)) cond = cond c
            }
            if (q <= length(masked[j])) break
            cond = cond " "
        }
        if (j > n) continue
        if (cond ~ /[;{]/) continue
        k = cond
        gsub(/[=!<>]=/, "", k)
        if (k ~ /=/) continue
        clear()
        edit[i] = substr(src[i], 1, p + 3) "!(" substr(src[i], p + 4)
        if (j == i) {
            edit[i] = substr(edit[i], 1, q + 1) ")" substr(edit[i], q + 2)
        } else {
            edit[j] = substr(src[j], 1, q - 1) ")" substr(src[j], q)
        }
        emit(i, edit[i])
    }
}

# Statements of a function body that assign (`x = y;`, `x += y;`) or call (`x.reset();`,
# `Foo(a, b);`), each as `;`: the first line of the statement holds the `;`, the rest are emptied.
# A declaration has a type before its name and is not matched; nor is a return or a control line.
function dropped_statements(    i, j, k, t, depth, code, start, last, c, p) {
    depth = 0
    code = 0     # brace depth at which the innermost function body opened (0: none open)
    last = ""    # the last character of code before this line
    for (i = 1; i <= n; i++) {
        t = masked[i]
        sub(/^[ \t]+/, "", t)
        sub(/[ \t]+$/, "", t)
        start = (last == ";" || last == "{" || last == "}" || last == ")" || last == "e" || last == "")
        if (code && start && is_statement(t)) {
            for (j = i; j <= n; j++) {
                if (masked[j] ~ /;[ \t]*$/) break
            }
            if (j <= n) {
                clear()
                match(src[i], /^[ \t]*/)
                edit[i] = substr(src[i], 1, RLENGTH) ";"
                for (k = i + 1; k <= j; k++) edit[k] = ""
                emit(i, edit[i])
            }
        }
        for (p = 1; p <= length(masked[i]); p++) {
            c = substr(masked[i], p, 1)
            if (c == "{") {
                depth++
                if (!code && t !~ /^namespace|^(struct|class|enum)[ ]/) code = depth
            } else if (c == "}") {
                if (depth == code) code = 0
                depth--
            }
        }
        if (t != "") last = substr(t, length(t), 1)
    }
}

# An lvalue (a name with members, subscripts, a leading `*`) then an assignment, or a call.
function is_statement(t) {
    if (t ~ /^(return|if|else|for|while|do|switch|case|default|break|continue|goto|throw|delete|using|typedef)([^A-Za-z0-9_]|$)/) return 0
    if (t ~ /^[*]?[A-Za-z_][]A-Za-z0-9_.>[-]*[ ]*([-+*\/%&|^]|<<|>>)?=[^=]/) return 1
    if (t ~ /^[A-Za-z_][A-Za-z0-9_.:>-]*(<[^;]*>)?\(/ && t ~ /\)[ \t]*;$/) return 1
    return 0
}

function clear() { split("", edit) }

function emit(line, changed,    i, file, orig) {
    count++
    file = sprintf("%s/%03d.cpp", out, count)
    for (i = 1; i <= n; i++) print ((i in edit) ? edit[i] : src[i]) > file
    close(file)
    orig = src[line]
    sub(/^[ \t]+/, "", orig)
    sub(/^[ \t]+/, "", changed)
    printf "%03d\t%d\t%s\t%s\n", count, line, orig, changed > (out "/list")
}

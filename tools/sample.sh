# The server of the sample class. Shared by ./run and tools/host-quiz.

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
server_program=${TAVIMO_SERVER_PROGRAM:-$root/build/bin/tavimo-server}

# sample_folder ARGUMENT...: where the sample class lives, beside the data folder that the app takes from its arguments.
sample_folder() {
    local data=${TAVIMO_DATA:-}
    while (($#)); do
        case $1 in
            --data) data=${2:-} ;;
            --data=*) data=${1#*=} ;;
        esac
        shift
    done
    echo "$(realpath -m -- "${data:-${XDG_DATA_HOME:-$HOME/.local/share}/tavimo}")-sample"
}

# start_server FOLDER HOST:PORT: returns once the server listens, with $server_pid and $address set.
# The server stops when this process ends, however it ends. Ctrl-C does not reach it, so that an app
# that is quitting can still save. It does not hold the lock of serve_sample_class.
start_server() {
    local line
    read -r line < <(
        [ -z "${sample_lock:-}" ] || exec {sample_lock}>&-
        exec setsid setpriv --pdeathsig TERM "$server_program" serve --data "$1" --listen "$2"
    ) || return
    server_pid=$!
    address=${line##* }
}

# make_sample_class FOLDER: a server folder with the course, one student, and a file "sign-in" that holds
# the address, the e-mail and the password. It gets its name last, so an interruption leaves no half-made class.
make_sample_class() (
    umask 077
    draft=$(mktemp -d "$1.XXXXXX") || exit
    trap 'rm -rf "$draft"' EXIT

    # The slides' addresses are stored, so a class keeps the port that it starts with while that is free.
    start_server "$draft" 127.0.0.1:7654 || {
        echo "Trying another port for this class." >&2
        start_server "$draft" 127.0.0.1:0
    } || exit
    cp "$root"/sample/slides/* "$draft/pictures/slides/" || exit
    sed "s|http://127.0.0.1:7654|$address|" "$root/sample/class.json" |
        "$server_program" import --data "$draft" - >/dev/null || exit

    email=student@example.com
    account=$("$server_program" add-account --data "$draft" "$email") || exit
    read -r uid password <<<"$account"
    sed "s|{uid}|$uid|; s|{email}|$email|; s|{now}|$(date -u +%FT%TZ)|" "$root/sample/student.json" |
        "$server_program" import --data "$draft" - >/dev/null || exit
    echo "$address $email $password" >"$draft/sign-in" || exit

    kill "$server_pid"
    wait "$server_pid" || exit
    mv -T "$draft" "$1"
)

# move_sample_class FOLDER EMAIL PASSWORD: serves the class of $address on another port, since another program holds
# its own. The addresses stored in its records (the slides', the uploaded pictures') move with it.
move_sample_class() {
    local old=$address
    { [ "${old##*:}" != 7654 ] && start_server "$1" 127.0.0.1:7654; } || start_server "$1" 127.0.0.1:0 || return
    if ! { "$server_program" export --data "$1" | sed "s|\"${old//./\\.}/|\"$address/|g" |
        "$server_program" import --data "$1" - >/dev/null &&
        (umask 077 && echo "$address $2 $3" >"$1/sign-in.new") && mv "$1/sign-in.new" "$1/sign-in"; }; then
        kill "$server_pid"
        wait "$server_pid" || true
        return 1
    fi
    echo "Port ${old##*:} of the sample class is taken by another program, so the class moves to $address." >&2
}

# start_sample_class FOLDER: serve_sample_class, under its lock.
start_sample_class() {
    local email password running
    [ -e "$1" ] || make_sample_class "$1" || return
    read -r address email password <"$1/sign-in" || return
    if ! start_server "$1" "${address#http://}"; then
        # What answers with this folder's teacher key is its own server.
        if running=$(timeout 2 "$server_program" address --data "$1" 2>/dev/null); then
            printf '%s\n' "The sample class is running already, at $running." \
                "For a second app, join it with: ./run --server $running --data $(printf %q "${1%-sample}-2")" >&2
            return 1
        fi
        move_sample_class "$1" "$email" "$password" || {
            echo "The sample class did not start." >&2
            return 1
        }
    fi
    cat <<END

The sample class is at $address, and its data in $1

  E-mail:      $email
  Password:    $password (until you change it)
  Class code:  TAVIMO1 (to register more students)
  Live quiz:   QUIZ42 (host it with tools/host-quiz)

END
}

# serve_sample_class FOLDER: starts its server, makes it first if need be, and says how to get in. One run at a time
# makes or starts the class; another waits for it, and then finds the class running.
serve_sample_class() {
    local sample_lock status=0
    mkdir -p "$(dirname "$1")"
    exec {sample_lock}>>"$1.lock"
    if ! flock -n "$sample_lock"; then
        if [ -e "$1" ]; then
            echo "Another ./run is starting the sample class; waiting for it." >&2
        else
            echo "Another ./run is making the sample class; waiting for it." >&2
        fi
        flock "$sample_lock"
    fi
    start_sample_class "$1" || status=$?
    exec {sample_lock}>&-
    return "$status"
}

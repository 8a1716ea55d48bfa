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
# that is quitting can still save.
start_server() {
    local line
    read -r line < <(exec setsid setpriv --pdeathsig TERM "$server_program" serve --data "$1" --listen "$2") || return
    server_pid=$!
    address=${line##* }
}

# make_sample_class FOLDER: a server folder with the course, one student, and a file "sign-in" that holds
# the address, the e-mail and the password. It gets its name last, so an interruption leaves no half-made class.
make_sample_class() (
    umask 077
    mkdir -p "$(dirname "$1")"
    draft=$(mktemp -d "$1.XXXXXX")
    trap 'rm -rf "$draft"' EXIT

    # The slides' addresses are stored, so a class keeps the port that it starts with.
    start_server "$draft" 127.0.0.1:7654 || {
        echo "Trying another port for this class." >&2
        start_server "$draft" 127.0.0.1:0
    }
    cp "$root"/sample/slides/* "$draft/pictures/slides/"
    sed "s|http://127.0.0.1:7654|$address|" "$root/sample/class.json" |
        "$server_program" import --data "$draft" - >/dev/null

    email=student@example.com
    account=$("$server_program" add-account --data "$draft" "$email")
    read -r uid password <<<"$account"
    sed "s|{uid}|$uid|; s|{email}|$email|; s|{now}|$(date -u +%FT%TZ)|" "$root/sample/student.json" |
        "$server_program" import --data "$draft" - >/dev/null
    echo "$address $email $password" >"$draft/sign-in"

    kill "$server_pid"
    wait "$server_pid"
    mv -T "$draft" "$1"
)

# serve_sample_class FOLDER: starts its server, makes it first if need be, and says how to get in.
serve_sample_class() {
    local email password
    [ -e "$1" ] || make_sample_class "$1"
    read -r address email password <"$1/sign-in"
    start_server "$1" "${address#http://}" || {
        echo "The sample class did not start. If it is running already, join it with: ./run --server $address" >&2
        return 1
    }
    cat <<END

The sample class is at $address, and its data in $1

  E-mail:      $email
  Password:    $password (until you change it)
  Class code:  TAVIMO1 (to register more students)
  Live quiz:   QUIZ42 (host it with tools/host-quiz)

END
}

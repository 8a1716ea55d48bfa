#pragma once

#include <QByteArray>

/// Plays a script against a fresh server with a small class in it, and throws when the server breaks a promise: a
/// malformed answer, a request not answered exactly once, a database error, or a secret shown to the wrong caller.
///
/// Each line is a letter and a message: `t` is sent by the teacher, `s` by the student "uid" (ada@x, with the token
/// "token" and the password "password"), and any other signed out. An empty line lets the event loop turn.
void PlayConversation(const QByteArray& script);

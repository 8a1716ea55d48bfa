#pragma once

#include <chrono>

// A process that plays a share of the class with the app's own store client, joining, listeners and answer code.
//
// The host leads it through the steps below, with one JSON object a line on its standard input, and it answers each
// with one on its standard output. Times are seconds of `Clock::Elapsed`, which all processes of a machine share.
//
//   {"server", "folder", "first", "count",   join; each student is signed in already, in the sub-folder of its number
//    "joinCode"}
//   {}                                       load the session and listen; answered once both snapshots have come
//   {}                                       wait for the question; answered with "arrivals", the time at each student
//   {"start"}                                answer within the second from then; answered with "settled", the time at
//                                            which all was stored, and with "answers", the records as they were sent

inline constexpr auto studentGroupOption = "--student-group";
/// No step waits longer.
inline constexpr std::chrono::seconds stepPatience(120);

void PlayStudentGroup();

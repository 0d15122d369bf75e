#pragma once
// Exit statuses of zr417a-cli; the README lists them.
namespace CliStatus {
constexpr int Ok = 0;
constexpr int Failure = 1; // the meter did not answer, a file could not be written
constexpr int Usage = 2; // bad arguments
constexpr int NoDevice = 3; // no cable, or it cannot be opened
constexpr int Unplugged = 4; // the cable went away while working
constexpr int BeyondLimit = 5; // stream --stop-on-limit: a reading beyond --high or --low
// The reader of standard output went away (| head): the status of a program
// killed by SIGPIPE (128 + 13), without a message.
constexpr int BrokenPipe = 141;
constexpr int Interrupted = 130; // SIGINT (128 + 2)
constexpr int Terminated = 143; // SIGTERM (128 + 15)
} // namespace CliStatus

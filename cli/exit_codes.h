// SPDX-License-Identifier: Apache-2.0
// What vantor-cli's exit status tells a script; each value has one meaning,
// worded once, in Meanings, which --help prints.
#pragma once

namespace vantor::cli::exit_code {

inline constexpr int Success = 0;
inline constexpr int NetworkFailed = 1;
inline constexpr int Usage = 2;
inline constexpr int NotFound = 3;
inline constexpr int NoAnswer = 4;
inline constexpr int WrongPassword = 5;
inline constexpr int OutputFailed = 6;
inline constexpr int PlanRowFailed = 7;
inline constexpr int FoundInTheWay = 8;

struct Meaning {
    int code;
    // Broken into lines as --help shows them; the words before the first
    // " (" or ";" are the meaning's head, which the manual repeats.
    const char* words;
};

inline constexpr Meaning Meanings[] = {
    {Success, "success"},
    {NetworkFailed, "the network could not start (the reason is printed)"},
    {Usage, "a bad command line or invalid input (set-ip: also a MAC two devices\n"
            "answer as, or an address already held); nothing was sent"},
    {NotFound, "no device with that MAC answered the scan"},
    {NoAnswer, "no answer in time (set-ip: the device did not report its new\n"
               "address in time)"},
    {WrongPassword, "wrong password, or the password prompt was left (Ctrl-D); nothing\n"
                    "was sent"},
    {OutputFailed, "the output could not be written (standard output or the --output\n"
                   "file: a full disk, a folder that cannot be written); the reason is\n"
                   "printed"},
    {PlanRowFailed, "set-ip --plan: at least one row failed (every row's result is\n"
                    "printed)"},
    {FoundInTheWay, "doctor: something on this PC stands in the way of the answers (each\n"
                    "finding is printed with its fix)"},
};

}  // namespace vantor::cli::exit_code

// SPDX-License-Identifier: Apache-2.0
// What vantor-cli's exit status tells a script; each value has one meaning.
#pragma once

namespace vantor::cli::exit_code {

inline constexpr int Success = 0;
inline constexpr int NetworkFailed = 1;   // the network could not start; the runtime's message is printed
inline constexpr int Usage = 2;           // a bad command line or invalid input; nothing was sent
inline constexpr int NotFound = 3;        // no device with that MAC answered the scan
inline constexpr int NoAnswer = 4;        // the device did not answer, or confirm, in time
inline constexpr int WrongPassword = 5;   // or the prompt was left; nothing was sent
inline constexpr int OutputFailed = 6;    // the output (standard output or --output's file) could not be written; the reason is printed
inline constexpr int PlanRowFailed = 7;   // set-ip --plan: a row failed; every row's result is printed
inline constexpr int FoundInTheWay = 8;   // doctor: something on this PC stands in the way; each finding is printed

}  // namespace vantor::cli::exit_code

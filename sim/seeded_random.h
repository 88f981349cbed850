// SPDX-License-Identifier: Apache-2.0
// Random streams that a --seed makes repeatable.
#pragma once

#include <QRandomGenerator>

namespace vantor::sim {

// Each user draws from a stream of its own (`stream` tells them apart), so
// changing how often one of them draws never changes what another gets.
// QRandomGenerator's bounded() is Qt's own arithmetic, unlike the standard
// library's distributions, so a seed gives the same numbers on every system.
inline QRandomGenerator SeededGenerator(quint64 seed, quint32 stream)
{
    const quint32 words[3] = {static_cast<quint32>(seed), static_cast<quint32>(seed >> 32), stream};
    return QRandomGenerator(words, 3);
}

namespace stream {
inline constexpr quint32 Fleet = 1;
inline constexpr quint32 Timing = 2;
inline constexpr quint32 Malformed = 3;
}  // namespace stream

}  // namespace vantor::sim

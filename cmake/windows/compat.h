// SPDX-License-Identifier: Apache-2.0
// What the Windows build needs of the C library beyond what mingw-w64 has,
// included before every file of the Windows build (cmake/WindowsBuild.cmake).
#pragma once

#ifdef __cplusplus
#include <cstddef>

// Wipes secrets; the volatile writes are not optimised away, as a memset
// before a free may be.
inline void explicit_bzero(void* bytes, std::size_t size)
{
    auto* p = static_cast<volatile unsigned char*>(bytes);
    while (size-- > 0) *p++ = 0;
}
#endif

#pragma once

#include <QtGlobal>

// How much of a body Qt's network thread may read ahead of us. Without a bound it reads the
// socket as fast as the peer sends into the reply: a huge body piles up tens of megabytes before
// a size cap is seen, and a flood keeps that thread so busy that it never gets to an abort.
inline constexpr qint64 kReplyReadBufferSize = 256 * 1024;

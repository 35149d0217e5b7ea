#include "graphics.h"

#include <QDir>

bool hasRenderingGpu()
{
#if defined(Q_OS_LINUX)
    // A render node is what Mesa needs for hardware rendering.
    return !QDir(u"/dev/dri"_qs).entryList({u"renderD*"_qs}, QDir::System).isEmpty();
#else
    return true;
#endif
}

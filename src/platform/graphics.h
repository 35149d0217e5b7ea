#pragma once

// Whether the machine offers a GPU the scene graph could render with. Without one, Qt Quick's
// software renderer is much cheaper than a software-emulated OpenGL.
bool hasRenderingGpu();

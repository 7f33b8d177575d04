// The host of a precompiled header (cmake/VqTargets.cmake, vq_pch): nothing of its own.

/*
 * Makes driver objects on first use and deletes them with their owner. An object exists only while
 * the context number it was made under equals the present one, so raising that number empties all
 * of them without visiting any.
 */
#include "engine/render/gl/gpu_object.h"

#include <GLES3/gl3.h>

namespace vallundo {
namespace {

// Starts at 1 because a new object holds 0, and so does not exist yet.
unsigned presentContext = 1;

}  // namespace

GpuObject::~GpuObject() {
    // A name from a lost context is not deleted, since the same number may belong to another
    // object in the new one.
    if (!Exists()) {
        return;
    }
    switch (kind) {
        case Kind::Buffer:
            glDeleteBuffers(1, &name);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &name);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &name);
            break;
        case Kind::Sampler:
            glDeleteSamplers(1, &name);
            break;
        case Kind::Program:
            glDeleteProgram(name);
            break;
    }
}

bool GpuObject::Exists() const {
    return context == presentContext;
}

unsigned GpuObject::Name() {
    if (Exists()) {
        return name;
    }
    switch (kind) {
        case Kind::Buffer:
            glGenBuffers(1, &name);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &name);
            break;
        case Kind::Texture:
            glGenTextures(1, &name);
            break;
        case Kind::Sampler:
            glGenSamplers(1, &name);
            break;
        case Kind::Program:
            name = glCreateProgram();
            break;
    }
    context = presentContext;
    return name;
}

void GpuObject::ForgetContext() {
    ++presentContext;
}

}  // namespace vallundo

/*
 * Keeps one list of GL functions and expands it wherever something is needed for each entry: here
 * to declare a pointer per function, and in load() to look each one up by name. The pointers live
 * in eng::gl and start out null, so load() has to succeed, with a loader that can resolve names
 * for the GL context, before any of them is called. Prototypes are switched off ahead of the GLES
 * header, which then supplies types and constants but declares no functions, so nothing here has
 * to link against a GL library.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the context
// (OpenGL ES 3.0 or desktop OpenGL 3.3 core: the subset both share). Only the
// renderer includes this; game code never sees GL.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace eng::gl {

// Every function in the shared subset, as (pointer type, name without "gl").
#define TOWNPLAY_GL_FUNCTIONS(X)                                                                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                                                               \
    X(PFNGLGETERRORPROC, GetError)                                                                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                                 \
    X(PFNGLSCISSORPROC, Scissor)                                                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                             \
    X(PFNGLCLEARPROC, Clear)                                                                                       \
    X(PFNGLENABLEPROC, Enable)                                                                                     \
    X(PFNGLDISABLEPROC, Disable)                                                                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                               \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                               \
    X(PFNGLCULLFACEPROC, CullFace)                                                                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                               \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                           \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                                       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                               \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                       \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                           \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                             \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                                 \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                           \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                                 \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                             \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                                                           \
    X(PFNGLFINISHPROC, Finish)                                                                                     \
    X(PFNGLFLUSHPROC, Flush)

// Turns one list entry into a variable: X(PFNGLCLEARPROC, Clear) becomes "inline PFNGLCLEARPROC
// Clear = nullptr;", which is called as gl::Clear(mask) and looked up as "glClear". The inline
// matters because this header may be included by several source files: it gives them all the same
// variable, so a single load() serves every one. Without it each file would define its own copy
// and linking would fail on duplicates. The names leave out the "gl" prefix since the namespace
// already supplies it.
#define TOWNPLAY_GL_DECLARE(type, name) inline type name = nullptr;
// Expanded inside the namespace, so short names such as Enable, Clear or Finish do not land in the
// global one. To add a function, add one line to the list: the declaration here and the lookup in
// load() both follow from it. The pointer type must be one the GLES header defines, and the name
// must match the GL name after "gl" exactly, because the lookup string is made from it. Each entry
// is also a requirement, as load() returns false when a listed function is absent. The list macro
// stays defined because load() expands it again.
TOWNPLAY_GL_FUNCTIONS(TOWNPLAY_GL_DECLARE)
#undef TOWNPLAY_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Fills every pointer above. False, with the first missing name, when one is absent.
bool load(ProcLoader loader, const char** missing);

} // namespace eng::gl

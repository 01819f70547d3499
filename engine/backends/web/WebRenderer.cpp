#include "engine/backends/web/WebRenderer.h"

#include "engine/app/Gui.h"
#include "engine/backends/FrameHooks.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/World.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::web {
namespace {

// Positions in pixels of the drawing area (origin top left) to clip space; the texture's
// colour (or, for the glyph atlas, its coverage as alpha) times the vertex colour.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 u_area;
in vec2 a_position;
in vec4 a_color;
in vec2 a_uv;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position.x / u_area.x * 2.0 - 1.0, 1.0 - a_position.y / u_area.y * 2.0,
                       0.0, 1.0);
})";
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform bool u_alphaOnly;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = (u_alphaOnly ? vec4(1.0, 1.0, 1.0, t.r) : t) * v_color;
})";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The program's link status is the one question asked of the context (each waits for the
// GPU); only a failed link reads the logs that say why.
void checkLinked(GLuint program, const GLuint (&shaders)[2]) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
        return;
    }
    std::string why;
    char log[512] = {};
    for (const GLuint shader : shaders) {
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        why += log;
    }
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error("cannot make the shader program: " + why + log);
}

// What the context refused since the last look (an upload is never asked on its own).
void reportRefused() {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::error("WebGL refused some of the last frame's pictures (error " +
                   std::to_string(error) + "): they may be missing");
    }
}
} // namespace

WebRenderer::WebRenderer(const std::string& canvas, const std::string& fontFile)
    : m_canvas(canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = false;
    attributes.antialias = false;
    attributes.depth = false;
    attributes.preserveDrawingBuffer = true; // screenshots read the last frame
    // Plain WebGL 2 is all the renderer uses: no extension is switched on (each costs time).
    attributes.enableExtensionsByDefault = false;
    m_context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (m_context <= 0) {
        throw std::runtime_error("the browser gives this page no WebGL 2");
    }
    emscripten_webgl_make_context_current(m_context);
    m_text.load(fontFile);
    makeObjects();
    // A lost context is kept to be given back (true: the event's default is prevented).
    emscripten_set_webglcontextlost_callback(
        m_canvas.c_str(), this, true, [](int, const void*, void* self) -> EM_BOOL {
            Log::warning("the page lost its WebGL context: the game waits for it");
            static_cast<WebRenderer*>(self)->m_lost = true;
            return EM_TRUE;
        });
    emscripten_set_webglcontextrestored_callback(
        m_canvas.c_str(), this, true, [](int, const void*, void* self) -> EM_BOOL {
            auto* renderer = static_cast<WebRenderer*>(self);
            Log::info("the page has its WebGL context again: its pictures are made anew");
            renderer->makeObjects();
            renderer->m_lost = false;
            return EM_TRUE;
        });
}

// Everything of the context: the program, the buffers, the atlas (which uploads each
// picture again as it is next drawn) and the glyph atlas. A restored context has none of
// what the lost one had.
void WebRenderer::makeObjects() {
    emscripten_webgl_make_context_current(m_context);
    m_program = glCreateProgram();
    const GLuint shaders[2] = {compile(GL_VERTEX_SHADER, kVertexShader),
                               compile(GL_FRAGMENT_SHADER, kFragmentShader)};
    for (const GLuint shader : shaders) {
        glAttachShader(m_program, shader);
    }
    glBindAttribLocation(m_program, 0, "a_position");
    glBindAttribLocation(m_program, 1, "a_color");
    glBindAttribLocation(m_program, 2, "a_uv");
    glLinkProgram(m_program);
    checkLinked(m_program, shaders);
    glUseProgram(m_program);
    m_areaUniform = glGetUniformLocation(m_program, "u_area");
    m_alphaOnlyUniform = glGetUniformLocation(m_program, "u_alphaOnly");
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glEnableVertexAttribArray(attribute);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_textures = std::make_unique<WebTextureCache>();
    m_glyphs = 0;
    if (m_text.loaded()) {
        m_glyphs = WebTextureCache::create(WebText::kAtlasSize, WebText::kAtlasSize,
                                           m_text.atlas().data(), true);
        // Texts are drawn far smaller than the atlas: sampled from its mipmaps.
        glBindTexture(GL_TEXTURE_2D, m_glyphs);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
}

WebRenderer::~WebRenderer() {
    emscripten_set_webglcontextlost_callback(m_canvas.c_str(), nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(m_canvas.c_str(), nullptr, true, nullptr);
    emscripten_webgl_destroy_context(m_context);
}

void WebRenderer::draw(World& world, const Letterbox& box, FrameHooks* hooks) {
    m_draws = 0;
    if (m_lost) {
        return;
    }
    // Asked a frame later, the context has mostly done the uploads (the glyph atlas's with
    // the first frame's pictures): a short wait.
    if (m_uploaded) {
        reportRefused();
    }
    const size_t pictures = m_textures->size();
    drawArea(0, 0, box.drawableWidth(), box.drawableHeight(), box.drawableHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ++m_draws;
    drawArea(box.x(), box.y(), box.width(), box.height(), box.drawableHeight());
    for (const DrawList& list : world.render().drawLists()) {
        clearArea(list, box);
        for (const DrawItem& item : list.items) {
            addItem(item, box);
        }
    }
    drawButtons(world.gui());
    if (hooks) {
        hooks->drawOverlay(*this, box);
    }
    flush();
    if (hooks) {
        drawArea(0, 0, box.drawableWidth(), box.drawableHeight(), box.drawableHeight());
        hooks->drawOnWindow(*this, box);
        flush();
    }
    m_uploaded = m_textures->size() != pictures;
}

// What comes next is drawn into that part of the canvas (drawable pixels, origin top left)
// and cut to it.
void WebRenderer::drawArea(int x, int y, int width, int height, int drawableHeight) {
    const int bottom = drawableHeight - y - height; // GL's window origin is bottom left
    glViewport(x, bottom, width, height);
    glScissor(x, bottom, width, height);
    glEnable(GL_SCISSOR_TEST);
    glUniform2f(m_areaUniform, static_cast<float>(width), static_cast<float>(height));
    m_batcher.begin(static_cast<float>(width), static_cast<float>(height));
}

void WebRenderer::clearArea(const DrawList& list, const Letterbox&) {
    if (list.clearFlags != CameraClearFlags::SolidColor) {
        return;
    }
    flush();
    glClearColor(list.background.r, list.background.g, list.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT); // inside the scissor: the game area only
    ++m_draws;
}

void WebRenderer::addItem(const DrawItem& item, const Letterbox& box) {
    if (item.kind == DrawKind::Text) {
        if (item.text) {
            drawLabel(*item.text, box.toArea(item.position),
                      {item.fontSize, item.anchor, item.alignment, item.rotation, item.color});
        }
        return;
    }
    BatchQuad quad{{}, item.uv, item.repeat && item.image, item.color};
    for (size_t i = 0; i < 4; ++i) {
        quad.corners[i] = box.toArea(item.corners[i]);
    }
    const TextureAtlas::Entry& picture =
        item.image ? m_textures->texture(*item.image) : m_textures->white();
    if (!picture.texture && item.image) {
        return;
    }
    m_batcher.add(quad, {picture.texture, picture.region, picture.opaque});
}

void WebRenderer::fillRect(const Rect& rect, Color color) {
    BatchQuad quad;
    quad.corners = {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.width, rect.y},
                    Vec2{rect.x + rect.width, rect.y + rect.height},
                    Vec2{rect.x, rect.y + rect.height}};
    quad.color = color;
    const TextureAtlas::Entry& white = m_textures->white();
    m_batcher.add(quad, {white.texture, white.region, true});
}

void WebRenderer::outlineRect(const Rect& r, Color color) {
    fillRect({r.x, r.y, r.width, 1}, color);
    fillRect({r.x, r.y + r.height - 1, r.width, 1}, color);
    fillRect({r.x, r.y, 1, r.height}, color);
    fillRect({r.x + r.width - 1, r.y, 1, r.height}, color);
}

void WebRenderer::drawLabel(std::string_view text, Vec2 anchor, const TextStyle& style) {
    m_text.add(m_batcher, {WebTextureCache::handleOf(m_glyphs), {}, false}, text, anchor, style);
}

GuiTextFit::Measure WebRenderer::textMeasure() {
    return
        [this](std::string_view line, float fontSize) { return m_text.lineWidth(line, fontSize); };
}

// The frame's vertices go up once; each batch is one draw of its range.
void WebRenderer::flush() {
    if (m_batcher.batches().empty()) {
        m_batcher.clear();
        return;
    }
    const auto& vertices = m_batcher.vertices();
    const auto& indices = m_batcher.indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)),
                 indices.data(), GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(BatchVertex);
    for (const DrawBatch& batch : m_batcher.batches()) {
        const GLuint texture = WebTextureCache::nameOf(batch.texture);
        const size_t base = static_cast<size_t>(batch.firstVertex) * sizeof(BatchVertex);
        glVertexAttribPointer(
            0, 2, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(BatchVertex, position)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(base + offsetof(BatchVertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(BatchVertex, uv)));
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(m_alphaOnlyUniform, texture == m_glyphs && m_glyphs != 0 ? 1 : 0);
        if (batch.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glDrawElements(
            GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(batch.firstIndex) * sizeof(int)));
        ++m_draws;
    }
    m_batcher.clear();
}

} // namespace engine::web

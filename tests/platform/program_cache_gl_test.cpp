// Linked programs kept between runs: what is kept loads again, and a file that is damaged, of
// another driver or of other sources is refused without leaving GL in an error.
#include "GLWindow.h"
#include "TempDir.h"

#include "platform/render/program_cache.h"

#include <epoxy/gl.h>

namespace program_cache_gl_test_cpp {

using namespace platform;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(1.0, 0.5, 0.25, 1.0); }
)";

unsigned CompileAndLink() {
    unsigned program = glCreateProgram();
    // The hint takes effect only at the next link, so it has to be set before glLinkProgram;
    // without it the driver may have no binary to give back for keeping.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    for (auto [type, source] :
         {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
        unsigned shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here and goes with its program, so
        // callers have just the program to free.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

bool Linked(unsigned program) {
    int linked = 0;
    // LoadCachedProgram gives 0 for a miss. Skipping the query then leaves `linked` at 0 and keeps
    // the check itself from raising a GL error.
    if (program) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
}

class ProgramCacheGL : public testsupport::GLWindowTest {
protected:
    // The folder is a process-wide setting that outlives a test, so it is reset here;
    // WithoutAFolderNothingIsKept relies on starting with none.
    void TearDown() override { SetProgramCacheFolder(""); }
};

TEST_F(ProgramCacheGL, AKeptProgramLoadsAgainAndNothingElseDoes) {
    testsupport::TempDir dir;
    SetProgramCacheFolder(dir / "cache/");
    uint64_t key = ProgramKey(kVertex, kFragment);
    EXPECT_EQ(LoadCachedProgram("p", key), 0u) << "nothing kept yet";

    unsigned compiled = CompileAndLink();
    ASSERT_TRUE(Linked(compiled));
    SaveCachedProgram("p", key, compiled); // its folder is made
    glDeleteProgram(compiled);
    std::string kept = dir.Read("cache/p.glprogram");
    ASSERT_FALSE(kept.empty());

    unsigned loaded = LoadCachedProgram("p", key);
    EXPECT_TRUE(Linked(loaded));
    glDeleteProgram(loaded);
    EXPECT_EQ(LoadCachedProgram("p", ProgramKey(kVertex, "other")), 0u) << "other sources";
    // Both pairs join to "abc", so a key made from the joined text alone would let one pair load
    // the other's program.
    EXPECT_NE(ProgramKey("ab", "c"), ProgramKey("a", "bc"));

    std::string flipped = kept;
    // XOR with a non-zero value is sure to change the byte, and the length stays the same, so only
    // the content can give the damage away.
    flipped.back() ^= 0x5a;
    std::string foreignFormat = kept;
    foreignFormat[16] ^= 0x5a; // the driver's format field: the driver itself must refuse it
    struct Damage {
        const char* what;
        std::string bytes;
    };
    for (const Damage& damage :
         {Damage{"empty", ""}, Damage{"cut in half", kept.substr(0, kept.size() / 2)},
          Damage{"a byte changed", flipped}, Damage{"a format of another driver", foreignFormat},
          Damage{"not a program", std::string(200, 'x')}}) {
        dir.Write("cache/p.glprogram", damage.bytes);
        EXPECT_EQ(LoadCachedProgram("p", key), 0u) << damage.what;
        // glGetError also clears the flag it reports, so an error is blamed on the damage that
        // raised it and not on a later round.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << damage.what;
    }
}

TEST_F(ProgramCacheGL, WithoutAFolderNothingIsKept) {
    unsigned compiled = CompileAndLink();
    SaveCachedProgram("p", ProgramKey(kVertex, kFragment), compiled);
    glDeleteProgram(compiled);
    EXPECT_EQ(LoadCachedProgram("p", ProgramKey(kVertex, kFragment)), 0u);
}

} // namespace program_cache_gl_test_cpp

/*
 * Turns each effect request into particles: a maker draws its random values through BoardRand and
 * BoardRnd, then hands them with position and picture to AddNew of a shared list, either
 * Particles, AnimatedParticles or the pointer's own. The board's makers test their list before the
 * first draw, so a missing list leaves the random sequence untouched. Counted bursts take their
 * loop count from ParticleCount. The order of the draws is part of the behaviour: with a fixed
 * seed, moving or adding one changes the results of those after it.
 */
#include "board/board_particles.h"

#include "board/TBoardHost.h"
#include "board/board_random.h"
#include "core/TGame.h"
#include "framework/TColor.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "media/TParticleList.h"

TGameImageRef ParticleImages[PARTICLE_IMAGES];
TGameImageRef ScoreParticleImages[SCORE_PARTICLE_IMAGES];
TGameImageRef PointerParticle;

namespace {
namespace board_particles_cpp {

// Particle lists take whole pixels; positions truncate toward zero.
int ToPixel(float v) {
    return TruncToInt(v);
}
// A board draw between a and b, as the particles' float fields hold it.
float RandomBetween(double a, double b) {
    return float(BoardRnd(a, b));
}

// Channels start at 100, so a tint never gets dark. The draws are separate statements because the
// evaluation order of function arguments is unspecified, and red must come first every time.
TColorRef RandomTint() {
    int r = BoardRand(100, 255);
    int g = BoardRand(100, 255);
    int b = BoardRand(100, 255);
    return TColor::Create(r, g, b, 1.0f);
}

// One particle of the unlock or sparkle burst: spin direction, then one of four pictures with
// its own scale range.
TParticleRef SnowBurstParticle(float x, float y, double speedX, double speedUp, float gravity) {
    int spin = BoardRand(0, 1) == 0 ? -1 : 1;
    // The three tables are read with the same pick, so their entries belong together: pick 2 means
    // picture 14 at a scale of 0.5 to 1.2.
    static const int slots[4] = {4, 5, 14, 15};
    static const double scaleLow[4] = {0.3, 0.3, 0.5, 0.8};
    static const double scaleHigh[4] = {1.2, 0.8, 1.2, 1.2};
    int pick = BoardRand(0, 3);
    // Sideways speed goes either way, while dy is zero or negative, which is upward on the screen.
    // With speedX 1.8 and speedUp 1.5, dx lies in -1.8 to 1.8 and dy in -1.5 to 0.
    float dx = RandomBetween(-speedX, speedX);
    float dy = RandomBetween(-speedUp, 0.0);
    float turn = RandomBetween(0.5, 3.0);
    float scale = RandomBetween(scaleLow[pick], scaleHigh[pick]);
    return Particles->AddNew(ToPixel(x), ToPixel(y), ParticleImages[slots[pick]], dx, dy, gravity, 1000.0f, 1,
                             spin, turn, scale, 0.0f, 0, 0);
}

} // namespace board_particles_cpp
} // namespace

// Without a Game the setting counts as 100. A burst of 7 at setting 50 gives 3.5, so 3 particles;
// a burst of 1 at 50 gives none.
int ParticleCount(int n) {
    int setting = Game ? Game->Particles : 100;
    return int(float(n) * float(setting) / 100.0f);
}

// Makes its single particle without asking ParticleCount, so the gauge sparkles even at setting 0.
int GaugeParticleMake(float x, float y) {
    if (!Particles) return 0;
    float turn = board_particles_cpp::RandomBetween(0.2, 0.8);
    float scale = board_particles_cpp::RandomBetween(0.2, 0.8);
    Particles->AddNew(board_particles_cpp::ToPixel(x), board_particles_cpp::ToPixel(y), ParticleImages[5],
                      0.0f, 0.0f, 0.0f, 1000.0f, 1, 1, turn, scale, 0.0f, 0, 0);
    return 0;
}

int UnlockParticlesMake(float x, float y, int n) {
    if (!Particles) return 0;
    // Counting down to zero means a count of zero or less makes nothing.
    for (int i = ParticleCount(n); i > 0; --i)
        board_particles_cpp::SnowBurstParticle(x, y, 1.8, 1.5, 0.01f);
    return 0;
}

int SparkleParticlesMake(float x, float y, int n) {
    if (!Particles) return 0;
    for (int i = ParticleCount(n); i > 0; --i) {
        TParticleRef p = board_particles_cpp::SnowBurstParticle(x, y, 1.0, 1.0, 0.02f);
        // The tint costs three more draws per particle, after those of the burst itself.
        p->Color = board_particles_cpp::RandomTint();
    }
    return 0;
}

int FireParticlesMake(float x, float y, int n) {
    if (!Particles) return 0;
    for (int i = ParticleCount(n); i > 0; --i) {
        float dx = board_particles_cpp::RandomBetween(-0.1, 0.1);
        float dy = board_particles_cpp::RandomBetween(-0.1, 0.1);
        Particles->AddNew(board_particles_cpp::ToPixel(x), board_particles_cpp::ToPixel(y), ParticleImages[3],
                          dx, dy, 0.0f, 500.0f, 1, 0, 0.0f, 1.0f, 0.0f, 0, 0);
    }
    return 0;
}

int IceShardParticlesMake(float x, float y, int n) {
    if (!AnimatedParticles) return 0;
    for (int i = ParticleCount(n); i > 0; --i) {
        float dx = board_particles_cpp::RandomBetween(-1.1, 1.1);
        float dy = board_particles_cpp::RandomBetween(-1.1, 0.0);
        float scale = board_particles_cpp::RandomBetween(0.6, 1.2);
        TParticleRef p = AnimatedParticles->AddNew(board_particles_cpp::ToPixel(x),
                                                   board_particles_cpp::ToPixel(y), ParticleImages[6], dx, dy,
                                                   0.02f, 2000.0f, 0, 0, 0.0f, scale, 0.0f, 0, 0);
        p->SetupAnim(50, 2000, 1, 0, 0, 0, 1);
        // Each shard starts at its own point of the animation, so the shards of one burst do not
        // run in step. AnimLength is read after SetupAnim, and the two lines must keep that order.
        p->AnimCounter = float(BoardRand(1, p->AnimLength - 1));
    }
    return 0;
}

int StarParticlesMake(float x, float y, int n, int small) {
    if (!Particles) return 0;
    // A small star halves only the speed range, to -0.5 to 0.5; the scale range is the same for
    // both kinds.
    double s = small ? 0.5 : 1.0;
    for (int i = ParticleCount(n); i > 0; --i) {
        float dx = board_particles_cpp::RandomBetween(-s, s);
        float dy = board_particles_cpp::RandomBetween(-s, s);
        float scale = board_particles_cpp::RandomBetween(0.5, 3.0);
        Particles->AddNew(board_particles_cpp::ToPixel(x), board_particles_cpp::ToPixel(y), ParticleImages[3],
                          dx, dy, 0.0f, 500.0f, 1, 0, 0.0f, scale, 0.0f, 0, 0);
    }
    return 0;
}

void MagicDustBurst(float x, float y, int n, const TMagicDust& look) {
    if (!Particles) return;
    // The flight time in ticks, to turn a distance into a speed per tick. At 5 ms a tick and
    // normal speed it is 200, so a burst at x = 259 bound for x = 59 gets vx = -1. The speed is
    // worked out from the burst's centre, so each particle keeps its scatter of up to 10 px and
    // lands that far from the goal.
    float flight = float(TruncToInt(CalcAnimLength(1000)));
    float vx = (look.toX - x) / flight;
    float vy = (look.toY - y) / flight;
    for (int i = ParticleCount(n); i > 0; --i) {
        bool sparkle = BoardRand(0, 3) == 0;
        float px = x + board_particles_cpp::RandomBetween(-10.0, 10.0);
        float py = y + board_particles_cpp::RandomBetween(-10.0, 10.0);
        TParticleRef p = Particles->AddNew(board_particles_cpp::ToPixel(px), board_particles_cpp::ToPixel(py),
                                           sparkle ? look.sparkle : look.dust, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0,
                                           0.0f, 1.0f, 0.0f, 0, 0);
        p->SetScaleXY(sparkle ? board_particles_cpp::RandomBetween(0.2, 0.6)
                              : board_particles_cpp::RandomBetween(0.1, 0.4),
                      0.0f);
        // Three values in five add a waiting phase; the other particles set off at once. The
        // fade-in lasts exactly the wait, so the particle is fully visible when it starts to fly.
        if (BoardRand(0, 4) <= 2) {
            int wait = BoardRand(0, 400);
            TParticlePhaseRef still = p->AddPhase(wait);
            still->FadeInMS = float(wait);
        }
        // AddNew was given no speed, so the movement comes from this phase alone. Its 1000 ms must
        // match the time that flight was computed from, or the dust stops short of the goal or
        // overshoots it.
        TParticlePhaseRef fly = p->AddPhase(1000);
        fly->dx = vx;
        fly->dy = vy;
        TParticlePhaseRef rest = p->AddPhase(500);
        rest->FadeMS = 500.0f;
        if (sparkle) {
            fly->DoRotate = rest->DoRotate = 1;
            // Flight and landing draw separate turning speeds, so a sparkle may change its spin on
            // arrival.
            fly->RotationSpeed = board_particles_cpp::RandomBetween(0.5, 2.0);
            rest->RotationSpeed = board_particles_cpp::RandomBetween(0.5, 2.0);
        }
        // Comes last, once all the phases are added and filled in.
        p->StartPhases();
    }
}

int MunchkinParticles(float x, float y, int n) {
    MagicDustBurst(x, y, n, {GAUGE_X, GAUGE_Y, ParticleImages[16], ParticleImages[11]});
    // The delay equals the flight phase of MagicDustBurst; change the two together.
    BoardHost().AddGaugeFillDelay(1000);
    return 0;
}

int ShardParticlesMake(float x, float y) {
    if (!AnimatedParticles) return 0;
    // Row i of speeds goes with angles[i]: the first shard flies down and left, turned to -135.
    // The four are fixed, with no random draw and no use of the particle setting.
    static const float speeds[4][2] = {{-1.2f, 1.2f}, {1.2f, 1.2f}, {1.2f, -1.2f}, {-1.2f, -1.2f}};
    static const float angles[4] = {-135.0f, 135.0f, 45.0f, -45.0f};
    for (int i = 0; i < 4; ++i) {
        TParticleRef p = AnimatedParticles->AddNew(
            board_particles_cpp::ToPixel(x), board_particles_cpp::ToPixel(y), ParticleImages[13],
            speeds[i][0], speeds[i][1], 0.0f, 285.0f, 0, 0, 0.0f, 1.0f, 0.0f, 0, 0);
        p->Rotation = angles[i];
    }
    return 0;
}

// Answers null when there is no pointer or it has no particle list, so callers must check the
// result.
TParticleRef PointerParticleMake(float x, float y, const TGameImageRef& image) {
    if (!Game || !Game->Mouse || !Game->Mouse->ParticleList) return nullptr;
    float dx = board_particles_cpp::RandomBetween(-0.05, 0.05);
    int spin = BoardRand(0, 1) == 0 ? -1 : 1;
    float turn = board_particles_cpp::RandomBetween(0.2, 0.5);
    float scale = board_particles_cpp::RandomBetween(0.3, 0.7);
    TParticleRef p =
        Game->Mouse->ParticleList->AddNew(board_particles_cpp::ToPixel(x), board_particles_cpp::ToPixel(y),
                                          image, dx, 0.0f, 0.0016f, 0.0f, 1, spin, turn, scale, 0.0f, 0, 0);
    p->SetFade(200, 300, 1000);
    return p;
}

int PointerParticles() {
    if (!Game || !Game->Mouse) return 0;
    TMousePointer& mouse = *Game->Mouse;
    mouse.SparkleCounter -= Delta;
    if (mouse.SparkleCounter > 0.0f) return 0;
    // Adding the length instead of resetting the counter keeps the overshoot. With a length of 10,
    // a counter of 0.4 and a tick of 1, it falls to -0.6 and restarts at 9.4.
    mouse.SparkleCounter += float(mouse.SparkleLength);
    // The spot lies over the pointer's picture: for w = 40, px runs from x - 4 to x + 15.
    int px = mouse.x + BoardRand(1, mouse.w - 20) - 5;
    int py = mouse.y + BoardRand(1, mouse.h - 25) - 5;
    TParticleRef p = PointerParticleMake(float(px), float(py), PointerParticle);
    if (p) p->Color = board_particles_cpp::RandomTint();
    return 0;
}

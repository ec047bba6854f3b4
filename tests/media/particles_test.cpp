// Particles and their lists: fades, delays, phase scripts, destinations, spin, kills during a
// pass, clearing, and the generators.
#include "media_fixture.h"

#include "media/TParticleGenerator.h"
#include "media/TParticleList.h"
#include "platform/render/collide.h"
#include "platform/render/image.h"

#include <map>
#include <string>
#include <vector>

namespace particles_test_cpp {

using namespace mediatest;

// Checks particles by running them tick by tick and looking at what is left: their fields, the
// members of the list and the draw calls caught by the recorder. The fixture gives each test a
// fresh list and a 10 by 10 picture; control goes from the list's Move or Manage to its members,
// and from there to the functions a test has hung on them. One tick uses up 5 units of a given
// time, so 1000 lasts 200 ticks. Generators are run the same way, through their own list or
// through the particle that holds them.
class ParticleTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        dot = TGameImage::CreateFromImage(platform::CreateImage(10, 10), "DOT", 1);
        list = std::make_shared<TParticleList>();
    }
    // A still particle in the middle of the screen.
    TParticleRef Add(float fade = 0.0f, int life = 0, int addFirst = 0) {
        // All speeds are 0 and the scale is 1, so what changes in a test comes from the fields it
        // sets. With a fade and a life of 0 the particle has no end of its own and stays until
        // something kills it.
        return list->AddNew(400, 300, dot, 0.0f, 0.0f, 0.0f, fade, 0, 0, 0.0f, 1.0f, 0.0f, life, addFirst);
    }
    // The alpha the particle is drawn with now (-1 when it is not drawn).
    float DrawnAlpha(TParticle& p) {
        // Emptying the recorder first keeps earlier draws out of the answer. A particle drawn at
        // alpha 0 gives 0 and not -1, so a faded one can be told from a hidden one.
        recorder->calls.clear();
        p.Draw();
        auto draws = ImageDraws();
        return draws.empty() ? -1.0f : draws.back().state.alpha;
    }
    void Moves(int n) {
        for (int i = 0; i < n; ++i)
            list->Move();
    }

    TGameImageRef dot;
    TParticleListRef list;
};

// The fade of 1000 takes 200 ticks: alpha is 0.5 after 100, the particle is still listed after
// 199, and tick 200 removes it.
TEST_F(ParticleTest, AFadeOutStartsAtOnceAndEndsTheParticle) {
    TParticleRef p = Add(1000.0f);
    EXPECT_EQ(DrawnAlpha(*p), 1.0f);
    Moves(100);
    EXPECT_EQ(DrawnAlpha(*p), 0.5f);
    Moves(99);
    EXPECT_EQ(list->Count(), 1);
    Moves(1);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(p->active, 0);

    TParticleRef kept = Add(1000.0f);
    // Now the particle outlives its fade. 250 ticks are 50 more than the fade needs, so this also
    // checks that alpha stops at 0 and does not go negative.
    kept->KillOnFade = 0;
    Moves(250);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(kept->Alpha, 0.0f);
    EXPECT_EQ(DrawnAlpha(*kept), 0.0f);
}

TEST_F(ParticleTest, ThreeStageFadeRisesHoldsAndFalls) {
    TParticleRef p = Add();
    p->SetFade(200, 300, 1000); // 40, 60 and 200 ticks
    struct Step {
        int ticks;
        float alpha;
    };
    // Ticks are counted from the step before, so the checks fall at 0, 20, 40, 100, 200 and 299.
    // At 299 one of the 200 falling ticks is left, which gives 1 / 200 = 0.005; the Move after the
    // loop is tick 300 and ends the particle.
    const Step steps[] = {{0, 0.0f}, {20, 0.5f}, {20, 1.0f}, {60, 1.0f}, {100, 0.5f}, {99, 0.005f}};
    for (const Step& s : steps) {
        Moves(s.ticks);
        EXPECT_NEAR(DrawnAlpha(*p), s.alpha, 1e-5) << "after " << s.ticks;
    }
    EXPECT_EQ(list->Count(), 1);
    Moves(1);
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ParticleTest, ADelayedParticleWaitsHiddenThenStartsItsPhasesAndMovesInOneTick) {
    TParticleRef p = Add();
    p->dx = 1.0f;
    p->SetDelay(400);
    p->AddPhase(1000)->dx = 2.0f;
    Moves(79);
    EXPECT_EQ(p->x, 400.0f);
    EXPECT_EQ(p->Hidden, 1);
    EXPECT_EQ(DrawnAlpha(*p), -1.0f);
    // The delay of 400 ends on tick 80. That tick starts the phases without a call to StartPhases,
    // and it does so before moving: x grows by the phase's dx of 2, where the particle's own dx of
    // 1 would have given 401.
    Moves(1);
    EXPECT_EQ(p->Hidden, 0);
    EXPECT_EQ(p->x, 402.0f);
    EXPECT_EQ(p->CurrentPhase, p->PhaseList->First());
}

TEST_F(ParticleTest, TheLastPhaseRunsItsFunctionBeforeTheKill) {
    TParticleRef p = Add();
    std::vector<std::string> log;
    // The functions run after the loop is over, so i is captured by value; log is shared by
    // reference to keep phases and kill in one order.
    for (int i = 1; i <= 3; ++i)
        p->AddPhase(50)->UserFunction = [&log, i](TParticle& q) {
            log.push_back("phase " + std::to_string(i) + (q.active ? " alive" : " dead"));
            return 0;
        };
    p->UserKill = [&log](TParticle&) {
        log.push_back("kill");
        return 0;
    };
    p->StartPhases();
    // Three phases of 50 are 10 ticks each, so the last one ends on tick 30. That tick is called
    // on the particle itself to see its return value, and the kill still takes it out of the list.
    Moves(29);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(p->Move(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"phase 1 alive", "phase 2 alive", "phase 3 alive", "kill"}));
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ParticleTest, PhasesNeverStartedDoNothing) {
    TParticleRef p = Add();
    p->AddPhase(50);
    EXPECT_EQ(p->ManagePhases(), 0);
    // 20 ticks are twice the length of the phase. Had it been started, its end would have killed
    // the particle, as in the test above.
    Moves(20);
    EXPECT_EQ(list->Count(), 1);
}

TEST_F(ParticleTest, DestinationIsReportedOnEveryTickOnceReached) {
    TParticleRef p = list->AddNew(62, 300, dot, -1.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0.0f, 1.0f, 0.0f, 0, 0);
    p->DestX = 59;
    p->DestY = 300;
    std::vector<float> reachedAt;
    p->DestinationReached = [&reachedAt](TParticle& q) {
        reachedAt.push_back(q.x);
        return 0;
    };
    // From 62, x passes 61 and 60 and meets DestX on the third tick. Arriving does not stop the
    // particle, and the function is called again at 58 and 57, so a function meant to act once has
    // to see to that itself.
    Moves(5);
    EXPECT_EQ(reachedAt, (std::vector<float>{59.0f, 58.0f, 57.0f}));
}

TEST_F(ParticleTest, SpinWrapsOnceAroundTheCircle) {
    TParticleRef p = list->AddNew(400, 300, dot, 0.0f, 0.0f, 0.0f, 0.0f, 0, -1, 5.0f, 1.0f, 0.0f, 0, 0);
    p->Rotation = 2.0f;
    // The direction of -1 makes the speed of 5 a decrease: 2 - 5 = -3, which is brought back into
    // the circle as 357.
    Moves(1);
    EXPECT_EQ(p->Rotation, 357.0f);
}

TEST_F(ParticleTest, KillsDuringAPassLeaveEverySurvivorVisitedOnce) {
    for (bool manage : {false, true}) {
        SCOPED_TRACE(manage ? "Manage" : "Move");
        // Survivors of the first round still hold functions that refer to that round's visits map,
        // which is gone by now, so they must leave the list before it runs again.
        list->Clear();
        std::vector<TParticleRef> ps;
        std::map<TParticle*, int> visits;
        for (int i = 0; i < 6; ++i) {
            ps.push_back(Add());
            ps.back()->UserMove = [&visits](TParticle& q) {
                visits[&q]++;
                return 0;
            };
        }
        ps[1]->LifeCounter = 1.0f; // dies in its own tick
        ps[3]->LifeCounter = 1.0f;
        ps[3]->AttachedParticle = ps[4]; // and takes the next member with it
        manage ? list->Manage() : list->Move();
        EXPECT_EQ(list->ToArray(), (std::vector<TParticleRef>{ps[0], ps[2], ps[5]}));
        // A particle that dies in its own tick has still had its UserMove, so 1 and 3 count as
        // visited, while 4 is killed by 3 before its turn. 2 and 5 come right after removed
        // members and would be the ones skipped if the pass lost its place.
        for (int i : {0, 1, 2, 3, 5})
            EXPECT_EQ(visits[ps[i].get()], 1) << i;
        EXPECT_EQ(visits[ps[4].get()], 0);
        EXPECT_EQ(ps[4]->active, 0);
    }
}

TEST_F(ParticleTest, AParticleKilledTwiceInOneTickEndsOnce) {
    TParticleRef p = Add(5.0f, 5); // fade-out and life both end on tick 1
    TParticleRef other = Add();
    int kills = 0;
    p->UserKill = [&kills](TParticle&) {
        ++kills;
        return 0;
    };
    // Two particles attached to each other.
    p->AttachedParticle = other;
    other->AttachedParticle = p;
    // The kill of p passes to other and from there back to p. A particle that has already ended
    // must ignore the second call, or UserKill would run again and the two would keep killing each
    // other.
    Moves(1);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(other->active, 0);
}

TEST_F(ParticleTest, AddFirstDrawsUnderTheOthers) {
    TParticleRef top = Add();
    top->x = 100.0f;
    // The last argument puts this one at the front of the list. Draw goes from front to back, so
    // the particle added earlier covers it.
    TParticleRef bottom = Add(0.0f, 0, 1);
    bottom->x = 200.0f;
    list->Draw();
    auto draws = ImageDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 200.0f);
    EXPECT_EQ(draws[1].x, 100.0f);
}

// Particles that only add light are drawn picture by picture within each run of them, pictures in
// the order they first come; any other particle, a shadowed one, or a drawing state other than the
// default keeps the list's order. Each particle is written kind then picture: L light, N plain,
// S light with a shadow; a or b.
TEST_F(ParticleTest, LightParticlesInARowAreDrawnPictureByPicture) {
    const TGameImageRef other = TGameImage::CreateFromImage(platform::CreateImage(10, 10), "OTHER", 1);
    // In the second case the plain particle 3 splits the list: the run before it gives 0, 2, 1,
    // and the run after it begins with picture b, so 4 and 6 come before 5.
    struct TCase {
        const char* what;
        std::vector<std::string> particles;
        float alpha;
        std::vector<int> drawn; // indices in the list
    } cases[] = {
        {"one run", {"La", "Lb", "La", "Lb"}, 1.0f, {0, 2, 1, 3}},
        {"runs around a plain one", {"La", "Lb", "La", "Na", "Lb", "La", "Lb"}, 1.0f, {0, 2, 1, 3, 4, 6, 5}},
        {"a shadow between", {"La", "Sb", "La"}, 1.0f, {0, 1, 2}},
        {"half alpha set before", {"La", "Lb", "La"}, 0.5f, {0, 1, 2}},
    };
    for (const TCase& c : cases) {
        list->Clear();
        for (size_t i = 0; i < c.particles.size(); ++i) {
            const std::string& kind = c.particles[i];
            // The position carries the index, 100 + 20 * i, so a draw call can be traced back to
            // its particle: one at x 140 belongs to particle 2.
            TParticleRef p = list->AddNew(int(100 + 20 * i), 300, kind[1] == 'a' ? dot : other, 0.0f, 0.0f,
                                          0.0f, 0.0f, kind[0] == 'N' ? 0 : 1, 0, 0.0f, 1.0f, 0.0f, 0, 0);
            p->Shadow = kind[0] == 'S';
        }
        recorder->calls.clear();
        // The platform keeps the alpha between calls, so it is put back to 1 after the draw;
        // otherwise it would carry over into whatever is drawn next.
        platform::SetAlpha(c.alpha);
        list->Draw();
        platform::SetAlpha(1.0f);
        std::vector<int> drawn;
        for (const platform::DrawCall& call : ImageDraws())
            if (call.state.r != 0) drawn.push_back(int(call.x - 100) / 20); // shadows are black
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

TEST_F(ParticleTest, ManageNeitherMovesNorAnimatesADelayedParticle) {
    TParticleRef p = Add();
    p->dx = 1.0f;
    p->SetupAnim(10, 50, 0, 0, 0, 0, 1);
    p->SetDelay(50);
    list->Manage();
    EXPECT_EQ(p->x, 400.0f);
    EXPECT_EQ(p->AnimCounter, 10.0f);
    // The delay of 50 is 10 ticks and Manage has used up one. Only the delay counts down: the
    // animation's counter is still at its full 10.
    EXPECT_EQ(p->DelayCounter, 9.0f);
}

TEST_F(ParticleTest, AnAnimatedParticleEndsWithItsAnimation) {
    TParticleRef p = Add();
    p->SetupAnim(10, 50, 0, 0, 0, 0, 0); // 10 ticks, not looping
    p->KillAfterAnim = 1;
    // Nine ticks leave one of the ten; the next finishes the animation and, because of
    // KillAfterAnim, the particle with it.
    for (int i = 0; i < 9; ++i)
        list->Manage();
    EXPECT_EQ(list->Count(), 1);
    list->Manage();
    EXPECT_TRUE(list->IsEmpty());
}

TEST_F(ParticleTest, AClearedListsParticleKilledLaterLeavesTheListAlone) {
    TParticleRef dropped = Add();
    list->Clear();
    TParticleRef kept = Add();
    // Clear cuts the link from the particle, which the test keeps alive, to its list. The later
    // Kill therefore cannot disturb a list that now holds another member.
    EXPECT_EQ(dropped->Particles, nullptr);
    dropped->Kill();
    EXPECT_EQ(list->ToArray(), std::vector<TParticleRef>{kept});

    TParticleRef orphan = Add();
    list = nullptr; // the list goes first
    orphan->Kill();
    EXPECT_EQ(orphan->active, 0);
}

TEST_F(ParticleTest, AParticleWithoutImageCountsAsTopLeftAndSizeless) {
    TParticleRef bare = list->AddNew(0, 300, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0.0f, 1.0f, 0.0f, 0, 0);
    EXPECT_EQ(bare->OutOfBounds(), 0);
    // There is no width to allow for, so x 0 is still inside and half a pixel to the left is
    // already out.
    bare->x = -0.5f;
    EXPECT_EQ(bare->OutOfBounds(), 1);
    EXPECT_EQ(bare->Draw(), 1);
    EXPECT_TRUE(ImageDraws().empty());
}

TEST_F(ParticleTest, CollideWritesEveryParticleIntoLayerOne) {
    // The collision layers are shared state and answer with plain pointers to the particles, so
    // they are emptied before the test and again before its particles go away.
    platform::ResetCollisions();
    dot =
        TGameImage::CreateFromImage(platform::LoadImageFromPixmap(platform::CreatePixmap(10, 10)), "DOT", 0);
    platform::PixmapRef solid = platform::LockImage(dot->image);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            platform::WritePixel(solid, x, y, 0xFFFFFFFFu);
    platform::UnlockImage(dot->image);
    TParticleRef a = Add();
    a->x = 100.7f; // truncated to 100
    TParticleRef b = Add();
    list->Collide();
    // The picture extends right and down from the particle's point, so b covers 400 to 409 across.
    // The probes at 100 and 99 fix the left edge of a: rounding 100.7 would give 101 and miss the
    // first. The last probe asks for layer 2, where nothing was written.
    EXPECT_EQ(platform::CollideRect(405, 305, 1, 1, 1, 0), std::vector<const void*>{b.get()});
    EXPECT_EQ(platform::CollideRect(100, 300, 1, 1, 1, 0), std::vector<const void*>{a.get()});
    EXPECT_TRUE(platform::CollideRect(99, 300, 1, 1, 1, 0).empty());
    EXPECT_TRUE(platform::CollideRect(405, 305, 1, 1, 2, 0).empty());
    platform::ResetCollisions();
}

TEST_F(ParticleTest, EmptyListsDoNothing) {
    EXPECT_EQ(list->Move(), 0);
    EXPECT_EQ(list->Manage(), 0);
    EXPECT_EQ(list->Draw(), 0);
    EXPECT_EQ(list->FadeAll(100), 0);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ParticleTest, TheFiveListsAreMadeInOrderAndNeverReplaced) {
    // Only empty slots are filled: a list put here beforehand must come through, and so must those
    // made by an earlier call.
    Particles = list;
    MakeParticleLists();
    EXPECT_EQ(Particles, list);
    for (TParticleListRef* made : {&BackgroundParticles, &AnimatedParticles, &Munchkins, &ScoreParticles})
        EXPECT_TRUE(*made);
    TParticleListRef before = ScoreParticles;
    MakeParticleLists();
    EXPECT_EQ(ScoreParticles, before);
    // These are globals, so they are emptied to keep this test's lists out of later tests.
    BackgroundParticles = Particles = AnimatedParticles = Munchkins = ScoreParticles = nullptr;
}

TEST_F(ParticleTest, AGeneratorMakesOneAtOnceThenOneEveryIntervalUntilDone) {
    TParticleGeneratorList generators;
    std::vector<int> madeAt;
    int tick = 0;
    // Add makes the first one itself, before any Manage, hence the 0 in the result. The interval
    // of 100 is 20 ticks, so the other four come at 20, 40, 60 and 80.
    generators.Add(400.0f, 300.0f, 5, 100.0f, [&](TParticleGenerator&) {
        madeAt.push_back(tick);
        return 0;
    });
    EXPECT_EQ(generators.Count(), 1);
    for (tick = 1; tick <= 120; ++tick) {
        generators.Manage();
        // The generator leaves its list in the tick that makes its last one, so the loop breaks
        // with tick still at 80.
        if (generators.IsEmpty()) break;
    }
    EXPECT_EQ(madeAt, (std::vector<int>{0, 20, 40, 60, 80}));
    EXPECT_EQ(tick, 80);
}

TEST_F(ParticleTest, AGeneratorWithNothingLeftToMakeFinishes) {
    for (int qty : {0, 1}) {
        int made = 0;
        // Create, unlike the list's Add, makes nothing itself, yet the quantity counts that first
        // one as made. A quantity of 1 thus leaves as little to do as 0: the first Manage finishes
        // with 1 and the next answers -1.
        TParticleGeneratorRef g = TParticleGenerator::Create(
            0.0f, 0.0f, qty, 100.0f,
            [&made](TParticleGenerator&) {
                ++made;
                return 0;
            },
            0, 0, 0);
        EXPECT_EQ(g->Manage(), 1) << qty;
        EXPECT_EQ(g->Active, 0);
        EXPECT_EQ(g->Manage(), -1);
        for (int i = 0; i < 100; ++i)
            g->Manage();
        EXPECT_EQ(made, 0);
    }
    TParticleGeneratorList generators;
    int made = 0;
    // Here Add makes the only one, and the finished generator is not kept in the list.
    generators.Add(0.0f, 0.0f, 1, 100.0f, [&made](TParticleGenerator&) { return ++made; });
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(generators.IsEmpty());
}

TEST_F(ParticleTest, AParticleDrivesItsGenerator) {
    TParticleRef p = Add();
    int made = 0;
    // Of the quantity of 3, two are left for the particle's own moves to make. The interval of 10
    // is 2 ticks, so four moves are enough for both, and the generator is then finished.
    p->ParticleGenerator = TParticleGenerator::Create(
        0.0f, 0.0f, 3, 10.0f, [&made](TParticleGenerator&) { return ++made; }, 0, 0, 0);
    Moves(4);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(p->ParticleGenerator->Active, 0);
}

} // namespace particles_test_cpp

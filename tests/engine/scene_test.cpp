/*
 * Checks which scene counts as the current one, and how a Scene stores, finds and destroys the
 * controllers added to it. The helper controllers write to a Record from their destructors, so the
 * order of teardown can be read afterwards; one of them also looks itself and its neighbour up
 * through Scene::Current while it dies. The last test adds a running sequence, whose frame has to
 * go before the controller it points into.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio_sink.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace berrova::engine {
namespace {

// Controllers that note their destruction and what they could still find then.
struct Record {
    std::vector<std::string> events;
};

// Constructors rather than aggregates: Emplace builds with parentheses, which clang 14 does not
// accept for aggregates.
struct First {
    explicit First(Record* r, int v = 1) : record(r), value(v) {}
    Record* record;
    int value = 1;
    ~First() { record->events.push_back("~First"); }
};

struct Second {
    explicit Second(Record* r) : record(r) {}
    Record* record;
    // Runs while the scene is being torn down, and asks it what can still be found at that moment.
    ~Second() {
        Scene* scene = Scene::Current();
        const bool sawFirst = scene && scene->Find<First>();
        const bool sawSelf = scene && scene->Find<Second>();
        record->events.push_back(std::string("~Second first=") + (sawFirst ? "yes" : "no") +
                                 " self=" + (sawSelf ? "yes" : "no"));
    }
};

// Is a First by inheritance but a different type for Find, which matches the exact type.
struct DerivedFromFirst : First {
    using First::First;
};

TEST(Scene, CurrentIsTheLiveScene) {
    EXPECT_EQ(Scene::Current(), nullptr);
    {
        Scene outer;
        EXPECT_EQ(Scene::Current(), &outer);
        {
            Scene inner;
            EXPECT_EQ(Scene::Current(), &inner);
        }
        EXPECT_EQ(Scene::Current(), &outer) << "the older scene is current again";
    }
    EXPECT_EQ(Scene::Current(), nullptr);
}

// A title scene loads the main scene while it runs and dies first: the main scene stays current,
// and once it dies too no scene is left, not the dead title.
TEST(Scene, AnOlderSceneDyingFirstLeavesTheNewerOneCurrent) {
    // Held by pointer so that the older scene can die first; nested blocks would allow only the
    // reverse order.
    auto title = std::make_unique<Scene>();
    auto main = std::make_unique<Scene>();
    title.reset();
    EXPECT_EQ(Scene::Current(), main.get());
    main.reset();
    EXPECT_EQ(Scene::Current(), nullptr);
}

TEST(Scene, KeepsTheDeviceInterfacesItWasGiven) {
    MemoryPlatform platform;
    RecordingAudioSink audio;
    Scene scene(nullptr, &platform, &audio);
    // A scene may be built without some interface; the getter then returns null, so callers have
    // to check.
    EXPECT_EQ(scene.GetPreferences(), nullptr);
    EXPECT_EQ(scene.GetPlatform(), &platform);
    EXPECT_EQ(scene.GetAudio(), &audio);
}

TEST(Scene, FindsControllersByExactType) {
    Record record;
    Scene scene;
    EXPECT_EQ(scene.Find<First>(), nullptr);
    First& first = scene.Add(std::make_unique<First>(&record));
    EXPECT_EQ(scene.Find<First>(), &first);
    EXPECT_EQ(scene.Find<Second>(), nullptr);
    EXPECT_EQ(scene.Find<DerivedFromFirst>(), nullptr);
    EXPECT_EQ(Scene::Current()->Find<First>(), &first);
}

TEST(Scene, SecondControllerOfATypeIsDroppedAndLogged) {
    LogCapture capture;
    Record record;
    Scene scene;
    First& kept = scene.Add(std::make_unique<First>(&record, 1));
    // Add returns the controller already there, so again refers to the one with value 1. The new
    // one is destroyed inside the call, which is why its "~First" entry exists while the scene is
    // still alive.
    First& again = scene.Add(std::make_unique<First>(&record, 2));
    EXPECT_EQ(&again, &kept);
    EXPECT_EQ(scene.Find<First>()->value, 1);
    EXPECT_EQ(scene.ControllerCount(), 1);
    EXPECT_EQ(record.events, std::vector<std::string>{"~First"}) << "the refused one is destroyed";
    EXPECT_EQ(capture.Count(spdlog::level::err), 1);
}

TEST(Scene, DestroysControllersInReverseOrderOfAdding) {
    // Outside the block, since the controllers write to it while the scene is destroyed.
    Record record;
    {
        Scene scene;
        scene.Add(std::make_unique<First>(&record));
        scene.Emplace<Second>(&record);
    }
    // A controller may use the ones added before it in its destructor. It can no longer find
    // itself, because its entry is removed before the destructor runs.
    EXPECT_EQ(record.events, (std::vector<std::string>{"~Second first=yes self=no", "~First"}));
}

// Sequence bodies of a controller point into it, so their frames go first.
TEST(Scene, SequencesAreDroppedBeforeTheControllersTheyUse) {
    // A local of the coroutine below: its destructor marks the moment the coroutine's frame is
    // destroyed.
    struct Guarded {
        Record* record;
        ~Guarded() { record->events.push_back("frame destroyed"); }
    };
    struct Controller {
        explicit Controller(Record* r) : record(r) {}
        Record* record;
        ~Controller() { record->events.push_back("~Controller"); }
        Sequence Run() {
            Guarded g{record};
            // No Tick happens in this test, so the sequence is still suspended here when the scene
            // ends.
            co_await WaitGame(100);
        }
    };
    Record record;
    {
        Scene scene;
        Controller& c = scene.Emplace<Controller>(&record);
        scene.GetSequencer().Start(&c, c.Run());
    }
    EXPECT_EQ(record.events, (std::vector<std::string>{"frame destroyed", "~Controller"}));
}

}  // namespace
}  // namespace berrova::engine

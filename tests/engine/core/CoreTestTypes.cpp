/*
 * Implements the tracing component and the fixture shared by the core tests. Callbacks and notes
 * go into one global recorder, and Lifecycle reads it back as a single line without the per-frame
 * entries.
 */
#include "tests/engine/core/CoreTestTypes.h"

#include <mutex>

namespace coretest {

using namespace engine;

void Tracer::Record(std::string_view callback) {
    // Recorded before the hook runs, so the entry is there even when the hook throws.
    testsupport::CallRecorder::Global().Add(name() + "." + std::string(callback));
    if (hook) hook(*this, callback);
}

void RegisterCoreTestTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = TypeRegistry::Get();
        r.Register<Tracer>("Tracer");
        r.Register<EarlyTracer>("EarlyTracer");
        r.Register<LateTracer>("LateTracer");
        r.Register<Host>("Host");
        r.Register<Receiver>("Receiver");
        r.Register<Tuned>("Tuned");
    });
}

void Note(std::string label) { testsupport::CallRecorder::Global().Add(std::move(label)); }

void CoreTest::SetUp() {
    RegisterCoreTestTypes();
    Tracer::hook = nullptr;
    HeadlessFixture::SetUp();
}

void CoreTest::TearDown() {
    // Hooks capture the test body's locals; the world's teardown callbacks must not reach them.
    Tracer::hook = nullptr;
    HeadlessFixture::TearDown();
}

std::string CoreTest::Lifecycle() const {
    std::string out;
    for (auto& c : testsupport::CallRecorder::Global().calls) {
        auto ends = [&](std::string_view s) {
            // The length is compared first, since the subtraction would wrap around for an entry
            // shorter than the suffix.
            return c.size() >= s.size() && c.compare(c.size() - s.size(), s.size(), s) == 0;
        };
        // The dot matters: ".Update" does not match "A.FixedUpdate", so each per-frame callback
        // needs its own test.
        if (ends(".FixedUpdate") || ends(".Update") || ends(".LateUpdate")) continue;
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace coretest

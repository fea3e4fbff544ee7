// Web requests against a server in the test process: what succeeds, what is an error, and that
// refused addresses never reach the network.
#include "engine/platform/WebRequest.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/LoopbackServer.h"

namespace platformtest {
namespace {

using engine::WebRequest;
using testsupport::LoopbackServer;

// The limits are static on WebRequest and so shared by the whole process. Each test therefore
// saves the old ones, runs under tight ones and puts the saved ones back in TearDown; without
// that, a later test would inherit the half-second limit.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = WebRequest::limits();
        WebRequest::Limits limits;
        limits.connectTimeoutSeconds = 2.0;
        // Half a second lies between the two reply delays used below: a 1500 ms reply must run out
        // of time, while a 300 ms one would still make it.
        limits.totalTimeoutSeconds = 0.5;
        limits.maxBytes = 1024;
        limits.maxRedirects = 3;
        WebRequest::SetLimits(limits);
    }
    void TearDown() override { WebRequest::SetLimits(saved_); }

    // Sleeps at least 1 ms up to 5000 times, so it waits five seconds or more, about ten times the
    // total time limit. A failed ASSERT here only leaves this helper; the calling test carries on.
    static void WaitDone(const std::shared_ptr<WebRequest>& r) {
        for (int i = 0; i < 5000 && !r->isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(r->isDone()) << r->url();
    }

    LoopbackServer server;
    WebRequest::Limits saved_;
};

TEST_F(WebRequestTest, AnswersOfTheServerAreSuccessesOrErrorsAsTheirStatusSays) {
    server.Set("/ok", LoopbackServer::Reply(200, "application/json", R"({"slots": []})"));
    server.Set("/html", LoopbackServer::Reply(200, "text/html", "<html>hi</html>"));
    server.Set("/missing", LoopbackServer::Reply(404, "text/plain", "gone"));
    server.Set("/broken", LoopbackServer::Reply(500, "text/plain", "oops"));
    // The reply redirects to /ok, so the expected body is that of /ok and not the empty one given
    // here.
    server.Set("/moved", LoopbackServer::Reply(200, "text/plain", "", 0, server.Url("/ok")));
    // 4096 bytes against a maxBytes of 1024: the request must fail instead of handing out the
    // first kilobyte.
    server.Set("/big", LoopbackServer::Reply(200, "text/plain", std::string(4096, 'x')));
    server.Set("/slow", LoopbackServer::Reply(200, "text/plain", "late", 1500));
    // The last argument, 100, is larger than the three-byte body. The case expects an error and no
    // partial "abc".
    server.Set("/short", LoopbackServer::Reply(200, "text/plain", "abc", 0, "", 100));
    struct Case {
        const char* path;
        bool ok;
        const char* body;
    };
    const Case cases[] = {
        {"/ok", true, R"({"slots": []})"},
        {"/html", true, "<html>hi</html>"},
        {"/missing", false, ""},
        {"/broken", false, ""},
        {"/moved", true, R"({"slots": []})"},
        {"/big", false, ""},
        {"/slow", false, ""},
        {"/short", false, ""},
    };
    for (const Case& c : cases) {
        auto r = WebRequest::Get(server.Url(c.path));
        WaitDone(r);
        // Both directions are checked: a success has no error text, and a failure has one together
        // with an empty text().
        EXPECT_EQ(r->error().empty(), c.ok) << c.path << ": " << r->error();
        EXPECT_EQ(r->text(), c.body) << c.path;
        r->Dispose();
    }
}

TEST_F(WebRequestTest, StatusAtOrAbove400NamesTheStatus) {
    // No reply was set for this path, so the 404 is the server's own answer.
    auto r = WebRequest::Get(server.Url("/nothing-here"));
    WaitDone(r);
    EXPECT_NE(r->error().find("404"), std::string::npos) << r->error();
    EXPECT_EQ(r->responseCode(), 404);
}

TEST_F(WebRequestTest, OtherSchemesAreErrorsBeforeAnyIo) {
    // Upper-case letters, a missing scheme, an empty address and a line break inside an http
    // address must all be refused as well.
    for (const std::string url : {"file:///etc/passwd", "FILE:///etc/hosts", "ftp://127.0.0.1/x",
                                  "javascript:alert(1)", "127.0.0.1/x", "", "http://127.0.0.1/a\nb"}) {
        auto r = WebRequest::Get(url);
        EXPECT_TRUE(r->isDone()) << url;  // at once, no thread
        EXPECT_FALSE(r->error().empty()) << url;
        EXPECT_TRUE(r->bytes().empty()) << url;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebRequestTest, RedirectsStayOnTheirScheme) {
    server.Set("/to-file", LoopbackServer::Reply(200, "text/plain", "", 0, "file:///etc/passwd"));
    server.Set("/loop", LoopbackServer::Reply(200, "text/plain", "", 0, server.Url("/loop")));
    for (const char* path : {"/to-file", "/loop"}) {
        auto r = WebRequest::Get(server.Url(path));
        WaitDone(r);
        EXPECT_FALSE(r->error().empty()) << path;
        EXPECT_TRUE(r->bytes().empty()) << path;
    }
    EXPECT_LE(server.CountOf("/loop"), 4);  // the first request and three redirects at most
}

TEST_F(WebRequestTest, DisposingARunningRequestEndsItAsAnError) {
    // The 300 ms delay is below the total limit, so the error seen below comes from Dispose and
    // not from a timeout.
    server.Set("/slow", LoopbackServer::Reply(200, "text/plain", "late", 300));
    auto r = WebRequest::Get(server.Url("/slow"));
    r->Dispose();
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->error().empty());
    r->Dispose();  // twice is harmless
}

TEST_F(WebRequestTest, ARequestDroppedWhileItsPeerHangsIsAbortedAndCountedOut) {
    testsupport::SilentPort silent;
    // Only the total time is raised, to 60 s, so that no timeout can end the transfer before the
    // test drops it.
    WebRequest::Limits patient = WebRequest::limits();
    patient.totalTimeoutSeconds = 60;
    WebRequest::SetLimits(patient);
    // The count covers the whole process, so the checks compare with this value and not with zero.
    const int before = WebRequest::running();
    auto r = WebRequest::Get(silent.Url("/never"));
    EXPECT_EQ(WebRequest::running(), before + 1);
    EXPECT_EQ(WebRequest::runningStartedWithin(60), before + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(r->isDone());
    // The window is 0.01 s, or 10 ms. After the 50 ms sleep the request falls outside it, yet
    // running() still counts it.
    EXPECT_EQ(WebRequest::runningStartedWithin(0.01), before) << "started 50 ms ago: no longer waited for";
    EXPECT_EQ(WebRequest::running(), before + 1) << "but still running";
    r.reset();  // the last reference goes while the transfer runs: aborted and its thread joined
    EXPECT_EQ(WebRequest::running(), before);
}

TEST_F(WebRequestTest, BinaryBodiesArriveByteForByte) {
    std::string body;
    // Covers the zero byte, which would cut a C string short, and values above 127, which turn
    // negative in a signed char.
    for (int i = 0; i < 256; ++i) body.push_back(static_cast<char>(i));
    server.Set("/bin", LoopbackServer::Reply(200, "application/octet-stream", body));
    auto r = WebRequest::Get(server.Url("/bin"));
    WaitDone(r);
    ASSERT_TRUE(r->error().empty()) << r->error();
    // This must be an ASSERT: with a shorter body the loop below would read past the end.
    ASSERT_EQ(r->bytes().size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(r->bytes()[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace platformtest

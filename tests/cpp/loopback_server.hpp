#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

// An HTTP server on 127.0.0.1 with a port of the system's choice. Routes are registered
// on server() before start(); the destructor stops the server and joins its thread.
class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        server_.stop();
        if (thread.joinable()) {
            thread.join();
        }
    }

    httplib::Server& server() { return server_; }

    // Returns once the server accepts connections; a stop() before that point would be
    // missed by the server's loop.
    void start() {
        port = server_.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The same on a fixed port, waiting (bounded) while another process still holds it.
    bool start(int fixedPort) {
        bool bound = false;
        for (int attempt = 0; attempt < 600 && !(bound = server_.bind_to_port("127.0.0.1", fixedPort)); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!bound) {
            return false;
        }
        port = fixedPort;
        thread = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server server_;
    int port = -1;
    std::thread thread;
};

}  // namespace testing_support

// A rescue for a test that opens a named pipe for reading: should the open still wait for a
// writer after a while, a thread opens the pipe for writing and closes it again, which
// releases the reader (it then reads an empty file). `liberou()` says whether it had to.
// Without it, a reader that waits would hang the test instead of failing it.
#pragma once

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class ResgateDeFila {
public:
    explicit ResgateDeFila(std::string fila) : fila_(std::move(fila)), linha_([this] { vigiar(); }) {}
    ~ResgateDeFila() {
        {
            const std::lock_guard<std::mutex> trava(mutex_);
            parar_ = true;
        }
        sinal_.notify_all();
        linha_.join();
    }
    ResgateDeFila(const ResgateDeFila&) = delete;
    ResgateDeFila& operator=(const ResgateDeFila&) = delete;

    bool liberou() const {
        const std::lock_guard<std::mutex> trava(mutex_);
        return liberou_;
    }

private:
    void vigiar() {
        std::unique_lock<std::mutex> trava(mutex_);
        if (sinal_.wait_for(trava, std::chrono::seconds(2), [this] { return parar_; })) return;
        // An open for writing that does not wait succeeds only while a reader has the pipe
        // open, or waits in its open.
        while (!parar_) {
            const int d = ::open(fila_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (d >= 0) {
                ::close(d);
                liberou_ = true;
                return;
            }
            sinal_.wait_for(trava, std::chrono::milliseconds(50), [this] { return parar_; });
        }
    }

    std::string fila_;
    mutable std::mutex mutex_;
    std::condition_variable sinal_;
    bool parar_ = false;
    bool liberou_ = false;
    std::thread linha_;  // last: starts once the rest is in place
};

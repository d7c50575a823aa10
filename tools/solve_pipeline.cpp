// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_pipeline.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A line this long is rare; its room is given back once it is answered.
constexpr size_t LINE_ROOM_KEPT = 4096;

// An answer this long is rare too (a list of --all).
constexpr size_t ANSWER_ROOM_KEPT = 4096;

constexpr size_t PIPELINE_HEADROOM = 8 << 20;

// The answers done and waiting for the writer stay under this much text a
// worker: behind a slow answer or a slow reader of the output, workers
// then wait rather than fill the window with long lists of --all.
constexpr size_t HELD_TEXT_PER_WORKER = 8 << 20;

struct Batch {
    std::vector<ProblemInput> inputs = std::vector<ProblemInput>(PIPELINE_BATCH);
    std::vector<Answer> answers = std::vector<Answer>(PIPELINE_BATCH);
    size_t count = 0;
    bool done = false;  // answered, not yet written
    size_t text = 0;    // the bytes of its answers
};

// Batch k of the input lives in batches[k % size]; filled, claimed and
// written count batches from the start. A batch belongs to the reader
// until it is filled, to one worker until it is done, then to the writer.
struct Window {
    std::mutex mutex;
    std::condition_variable work_ready;
    std::condition_variable batch_done;
    std::condition_variable slot_free;
    std::vector<Batch> batches;
    uint64_t filled = 0;
    uint64_t claimed = 0;
    uint64_t written = 0;
    bool ended = false;
    bool stopped = false;
    bool out_of_memory = false;
    size_t held_text = 0;  // of the batches done and not yet written
    size_t held_text_max = 0;
};

struct Writer {
    OutputFile& out;
    OutputFile& err;
    const char* separator;
    bool any_answer = false;
    bool any_bad = false;
};

void answer_batch(const AnswerFunction& answer, SearchState& state, Batch& batch) {
    batch.text = 0;
    for (size_t k = 0; k < batch.count; ++k) {
        Answer& a = batch.answers[k];
        a.out.clear();
        a.error.clear();
        answer(state, batch.inputs[k], a);
        batch.text += a.out.size() + a.error.size();
    }
}

// False once writing to standard output has failed.
bool write_batch(Writer& writer, Batch& batch) {
    for (size_t k = 0; k < batch.count; ++k) {
        const Answer& a = batch.answers[k];
        if (!a.error.empty()) {
            writer.any_bad = true;
            // Flushed first, so that with both streams on one terminal the
            // message stands where its line was.
            output_flush(writer.out);
            output_write(writer.err, "numerante-solve: " + a.error + "\n");
        }
        if (!a.out.empty()) {
            if (writer.any_answer)
                output_write(writer.out, writer.separator);
            output_write(writer.out, a.out);
            writer.any_answer = true;
        }
        std::string& line = batch.inputs[k].line;
        if (line.capacity() > LINE_ROOM_KEPT)
            std::string().swap(line);
        std::string& text = batch.answers[k].out;
        if (text.capacity() > ANSWER_ROOM_KEPT)
            std::string().swap(text);
    }
    return writer.out.error == 0;
}

void stop_threads(Window& window, bool out_of_memory) {
    {
        std::lock_guard lock(window.mutex);
        window.stopped = true;
        window.out_of_memory = window.out_of_memory || out_of_memory;
    }
    window.work_ready.notify_all();
    window.batch_done.notify_all();
    window.slot_free.notify_all();
}

// Also wakes the reader when it waits for input.
void stop_window(Window& window, InputSource& source, bool out_of_memory) {
    stop_threads(window, out_of_memory);
    source.interrupt();
}

void read_into(Window& window, InputSource& source) {
    try {
        for (;;) {
            Batch* batch = nullptr;
            {
                // Until the workers have started the window has no room.
                std::unique_lock lock(window.mutex);
                window.slot_free.wait(lock, [&] {
                    return window.stopped || window.filled - window.written < window.batches.size();
                });
                if (window.stopped)
                    return;
                batch = &window.batches[window.filled % window.batches.size()];
            }
            batch->count = 0;
            const bool more = source.fill(batch->inputs, batch->count);
            std::lock_guard lock(window.mutex);
            if (batch->count > 0) {
                ++window.filled;
                window.work_ready.notify_one();
            }
            if (!more) {
                window.ended = true;
                window.work_ready.notify_all();
                window.batch_done.notify_all();
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        stop_window(window, source, true);
    }
}

void work_on(Window& window, InputSource& source, const AnswerFunction& answer,
             SearchState& state) {
    try {
        for (;;) {
            Batch* batch = nullptr;
            size_t size = 0;
            {
                std::unique_lock lock(window.mutex);
                // Over the text held, only the batch the writer waits for
                // is taken up; the others wait until the writer catches up.
                window.work_ready.wait(lock, [&] {
                    const bool room =
                        window.held_text < window.held_text_max || window.claimed == window.written;
                    return window.stopped || (window.claimed < window.filled && room) ||
                           (window.ended && window.claimed == window.filled);
                });
                if (window.stopped || window.claimed == window.filled)
                    return;
                // Laid out only once the workers have started.
                size = window.batches.size();
                batch = &window.batches[window.claimed++ % size];
            }
            answer_batch(answer, state, *batch);
            std::lock_guard lock(window.mutex);
            batch->done = true;
            window.held_text += batch->text;
            if (batch == &window.batches[window.written % size])
                window.batch_done.notify_one();
        }
    } catch (const std::bad_alloc&) {
        stop_window(window, source, true);
    }
}

void write_from(Window& window, InputSource& source, Writer& writer) {
    const size_t size = window.batches.size();
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(window.mutex);
            auto next_done = [&] {
                return window.written < window.filled && window.batches[window.written % size].done;
            };
            auto ready = [&] {
                return next_done() || window.stopped ||
                       (window.ended && window.written == window.filled);
            };
            if (!ready()) {
                // What is written so far goes out before the wait, so that
                // a slow input sees each answer at once.
                lock.unlock();
                const bool flushed = output_flush(writer.out);
                lock.lock();
                if (!flushed)
                    break;
                window.batch_done.wait(lock, ready);
            }
            // Answers done before a stop still go out.
            if (!next_done())
                break;
            batch = &window.batches[window.written % size];
        }
        const bool written = write_batch(writer, *batch);
        {
            std::lock_guard lock(window.mutex);
            batch->done = false;
            window.held_text -= batch->text;
            ++window.written;
        }
        window.slot_free.notify_one();
        window.work_ready.notify_all();
        if (!written)
            break;
    }
    if (writer.out.error != 0)
        stop_window(window, source, false);
}

// The threads of a run; however the run ends, they are stopped and joined.
struct Crew {
    Window& window;
    InputSource& source;
    std::vector<std::thread> threads;
    bool reading = false;

    ~Crew() {
        if (reading)
            stop_window(window, source, false);
        else
            stop_threads(window, false);
        for (std::thread& t : threads)
            t.join();
    }
};

void run_alone(InputSource& source, const AnswerFunction& answer, Writer& writer) {
    auto state = std::make_unique<SearchState>();
    Batch batch;
    bool more = true;
    while (more) {
        batch.count = 0;
        more = source.fill(batch.inputs, batch.count);
        answer_batch(answer, *state, batch);
        if (!write_batch(writer, batch))
            return;
        // A short batch means the input paused.
        if (batch.count < PIPELINE_BATCH && !output_flush(writer.out))
            return;
    }
}

// Starts up to `threads` workers; the number started.
int start_workers(Crew& crew, const AnswerFunction& answer, int threads,
                  std::vector<std::unique_ptr<SearchState>>& states) {
    int started = 0;
    for (; started < threads; ++started) {
        try {
            states.push_back(std::make_unique<SearchState>());
            crew.threads.emplace_back(work_on, std::ref(crew.window), std::ref(crew.source),
                                      std::cref(answer), std::ref(*states.back()));
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    return started;
}

bool start_reader(Crew& crew) {
    try {
        crew.threads.emplace_back(read_into, std::ref(crew.window), std::ref(crew.source));
        return true;
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

PipelineOutcome run_pipeline(InputSource& source, const AnswerFunction& answer,
                             const char* separator, OutputFile& out, OutputFile& err, int threads) {
    PipelineOutcome outcome;
    Writer writer{out, err, separator};
    try {
        auto window = std::make_unique<Window>();
        std::vector<std::unique_ptr<SearchState>> states;
        {
            // The reader first: without it the workers would have nothing.
            Crew crew{*window, source, {}};
            // Held while threads start, so that under a limit on the address
            // space their stacks leave room for the answers.
            // (Never touched, and kept where the compiler cannot drop it.)
            void* volatile headroom = std::malloc(PIPELINE_HEADROOM);
            // One worker would only share a core with the reader and the
            // writer and pay for the switches: the calling thread answers.
            const int workers = threads > 1 && start_reader(crew)
                                    ? start_workers(crew, answer, threads, states)
                                    : 0;
            std::free(headroom);
            if (workers > 0) {
                {
                    std::lock_guard lock(window->mutex);
                    window->batches.resize(PIPELINE_BATCHES_PER_WORKER *
                                           static_cast<size_t>(workers));
                    window->held_text_max = HELD_TEXT_PER_WORKER * static_cast<size_t>(workers);
                    crew.reading = true;
                }
                window->slot_free.notify_one();
                outcome.workers = workers;
                write_from(*window, source, writer);
            }
        }
        outcome.out_of_memory = window->out_of_memory;
        if (outcome.workers == 0) {
            states.clear();
            window.reset();
            run_alone(source, answer, writer);
        }
    } catch (const std::bad_alloc&) {
        outcome.out_of_memory = true;
    }
    output_flush(out);
    outcome.any_bad = writer.any_bad;
    return outcome;
}

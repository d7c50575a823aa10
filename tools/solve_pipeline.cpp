// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_pipeline.h"

#include <algorithm>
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
// The room of each line laid out with its batch: a problem's line fits, so
// that the reader takes no memory of its own once the workers have theirs.
constexpr size_t LINE_ROOM_LAID_OUT = 64;

constexpr size_t PIPELINE_HEADROOM = 8 << 20;

// The answers done and waiting for the writer stay under this much text a
// worker: behind a slow answer or a slow reader of the output, workers
// then wait rather than fill the window with long lists of --all.
constexpr size_t HELD_TEXT_PER_WORKER = 8 << 20;

// Its room is made when it is first filled: a window is laid out for
// every worker, and an input of cheap lines uses few of its batches.
struct Batch {
    std::vector<ProblemInput> inputs;
    std::vector<Answer> answers;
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
    // Batches a worker gave back when memory ran out, for another to take.
    std::vector<Batch*> given_back;
    int workers_left = 0;
    // The last worker ran out of memory too: once every thread is gone
    // (their stacks with them) the calling thread goes on alone.
    bool go_on_alone = false;
};

// The free batches a full window waits for before it is filled again.
size_t refill_room(size_t size) {
    return std::max<size_t>(size / 4, 1);
}

void make_room(Batch& batch) {
    if (batch.inputs.empty()) {
        batch.inputs.resize(PIPELINE_BATCH_INPUTS);
        batch.answers.resize(PIPELINE_BATCH_INPUTS);
        for (ProblemInput& input : batch.inputs)
            input.line.reserve(LINE_ROOM_LAID_OUT);
    }
}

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

// A batch of inputs that are only their messages (entries read already and
// found wrong) is answered with them, as the answer function would: true
// then. False, the answers untouched, when some input is a problem.
bool answer_told(Batch& batch) {
    for (size_t k = 0; k < batch.count; ++k) {
        if (batch.inputs[k].from_line || batch.inputs[k].entry.valid)
            return false;
    }
    batch.text = 0;
    for (size_t k = 0; k < batch.count; ++k) {
        Answer& a = batch.answers[k];
        a.out.clear();
        a.error = batch.inputs[k].entry.error;
        batch.text += a.error.size();
    }
    return true;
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
                // Once full, it is filled again from a quarter free on, so
                // that cheap lines are read in runs, not one batch for each
                // one written.
                std::unique_lock lock(window.mutex);
                if (window.filled - window.written >= window.batches.size()) {
                    window.slot_free.wait(lock, [&] {
                        const size_t size = window.batches.size();
                        return window.stopped ||
                               (size > 0 &&
                                window.filled - window.written + refill_room(size) <= size);
                    });
                }
                if (window.stopped)
                    return;
                batch = &window.batches[window.filled % window.batches.size()];
            }
            make_room(*batch);
            batch->count = 0;
            const bool more = source.fill(batch->inputs, batch->count);
            const bool told_only = batch->count > 0 && answer_told(*batch);
            std::lock_guard lock(window.mutex);
            if (batch->count > 0 && told_only && window.claimed == window.filled) {
                // Nothing to search and no worker behind: done here, with
                // no hand-over to a worker.
                ++window.claimed;
                ++window.filled;
                batch->done = true;
                window.held_text += batch->text;
                window.batch_done.notify_one();
            } else if (batch->count > 0) {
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

// The next batch for a worker, under the lock: one given back first; null
// when the run stopped or the input ended with every batch taken.
Batch* next_batch(Window& window, std::unique_lock<std::mutex>& lock) {
    // Over the text held, only the batch the writer waits for is taken
    // up; the others wait until the writer catches up.
    window.work_ready.wait(lock, [&] {
        const bool room =
            window.held_text < window.held_text_max || window.claimed == window.written;
        return window.stopped || !window.given_back.empty() ||
               (window.claimed < window.filled && room) ||
               (window.ended && window.claimed == window.filled);
    });
    if (window.stopped)
        return nullptr;
    if (!window.given_back.empty()) {
        Batch* batch = window.given_back.back();
        window.given_back.pop_back();
        return batch;
    }
    if (window.claimed == window.filled)
        return nullptr;
    // Laid out only once the workers have started.
    return &window.batches[window.claimed++ % window.batches.size()];
}

// The worker's search state is made with its first batch: a run of lines
// that need no search (comments, faults) then pays nothing for it.
void work_on(Window& window, const AnswerFunction& answer, std::unique_ptr<SearchState>& state) {
    bool alone_once = false;  // the last worker's one more try
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(window.mutex);
            batch = next_batch(window, lock);
            if (batch == nullptr) {
                --window.workers_left;
                return;
            }
        }
        try {
            if (!state)
                state = std::make_unique<SearchState>();
            answer_batch(answer, *state, *batch);
        } catch (const std::bad_alloc&) {
            std::unique_lock lock(window.mutex);
            if (window.workers_left > 1 || !alone_once) {
                // Fewer answering at once need less memory: another worker
                // takes the batch, or this one, left alone, tries it again.
                window.given_back.push_back(batch);
                if (window.workers_left > 1) {
                    --window.workers_left;
                    lock.unlock();
                    window.work_ready.notify_one();
                    state.reset();  // its room goes back too
                    return;
                }
                alone_once = true;
                continue;
            }
            window.given_back.push_back(batch);
            window.go_on_alone = true;
            lock.unlock();
            stop_threads(window, false);
            return;
        }
        alone_once = false;
        std::lock_guard lock(window.mutex);
        batch->done = true;
        window.held_text += batch->text;
        if (batch == &window.batches[window.written % window.batches.size()])
            window.batch_done.notify_one();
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
        bool was_full = false;
        bool room = false;
        {
            std::lock_guard lock(window.mutex);
            batch->done = false;
            was_full = window.held_text >= window.held_text_max;
            window.held_text -= batch->text;
            ++window.written;
            room = window.filled - window.written + refill_room(size) == size;
        }
        if (room)
            window.slot_free.notify_one();
        // Workers wait on the writer only while the text held is over its
        // bound; waking them all after every batch costs more than cheap
        // lines do.
        if (was_full)
            window.work_ready.notify_all();
        else
            window.work_ready.notify_one();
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
    make_room(batch);
    bool more = true;
    while (more) {
        batch.count = 0;
        more = source.fill(batch.inputs, batch.count);
        answer_batch(answer, *state, batch);
        if (!write_batch(writer, batch))
            return;
        // A batch not full means problems to solve or a pause of the input:
        // what is answered goes out.
        if (batch.count < PIPELINE_BATCH_INPUTS && !output_flush(writer.out))
            return;
    }
}

// Starts up to `threads` workers; the number started.
int start_workers(Crew& crew, const AnswerFunction& answer, int threads,
                  std::vector<std::unique_ptr<SearchState>>& states) {
    // Each worker holds its slot by reference: no slot may move.
    try {
        states.reserve(static_cast<size_t>(threads));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    int started = 0;
    for (; started < threads; ++started) {
        try {
            states.emplace_back();
            crew.threads.emplace_back(work_on, std::ref(crew.window), std::cref(answer),
                                      std::ref(states.back()));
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

// After a crew that left for want of memory: the batches read and not yet
// written, in order, on the calling thread. True when the input goes on.
bool finish_alone(Window& window, const AnswerFunction& answer, Writer& writer) {
    auto state = std::make_unique<SearchState>();
    const size_t size = window.batches.size();
    for (uint64_t k = window.written; k < window.filled; ++k) {
        Batch& batch = window.batches[k % size];
        if (!batch.done)
            answer_batch(answer, *state, batch);
        if (!write_batch(writer, batch))
            return false;
    }
    return !window.ended;
}

enum class Crewed { ran, no_threads, no_room, go_on_alone };

// A run on up to `threads` workers. no_room: the window did not fit beside
// their stacks (under a limit on the address space), and nothing was read;
// go_on_alone: memory ran out for the last worker too, and what was read
// is answered, with the threads gone, on the calling thread, which then
// takes the rest of the input.
Crewed run_crew(InputSource& source, const AnswerFunction& answer, Writer& writer, int threads,
                PipelineOutcome& outcome) {
    auto window = std::make_unique<Window>();
    std::vector<std::unique_ptr<SearchState>> states;
    {
        // The reader first: without it the workers would have nothing.
        Crew crew{*window, source, {}};
        // Held while threads start, so that under a limit on the address
        // space their stacks leave room for the answers.
        // (Never touched, and kept where the compiler cannot drop it.)
        void* volatile headroom = std::malloc(PIPELINE_HEADROOM);
        const int workers = start_reader(crew) ? start_workers(crew, answer, threads, states) : 0;
        std::free(headroom);
        if (workers == 0)
            return Crewed::no_threads;
        try {
            std::lock_guard lock(window->mutex);
            window->batches.resize(PIPELINE_BATCHES_PER_WORKER * static_cast<size_t>(workers));
            // Laid out now, before any worker makes its search state: under
            // a limit on the address space the reader would otherwise be
            // the one to find the memory gone, and end the run.
            for (Batch& batch : window->batches)
                make_room(batch);
            window->held_text_max = HELD_TEXT_PER_WORKER * static_cast<size_t>(workers);
            window->workers_left = workers;
            crew.reading = true;
        } catch (const std::bad_alloc&) {
            return Crewed::no_room;  // the crew stops without ending the input
        }
        window->slot_free.notify_one();
        outcome.workers = workers;
        write_from(*window, source, writer);
        // Left for want of memory, the input is not ended: the reader ends
        // its fill and the calling thread reads on.
        crew.reading = crew.reading && !window->go_on_alone;
    }
    outcome.out_of_memory = window->out_of_memory;
    if (!window->go_on_alone)
        return Crewed::ran;
    states.clear();
    return finish_alone(*window, answer, writer) ? Crewed::go_on_alone : Crewed::ran;
}

}  // namespace

PipelineOutcome run_pipeline(InputSource& source, const AnswerFunction& answer,
                             const char* separator, OutputFile& out, OutputFile& err, int threads) {
    PipelineOutcome outcome;
    Writer writer{out, err, separator};
    try {
        // One worker would only share a core with the reader and the writer
        // and pay for the switches: the calling thread answers. Half as
        // many workers each time the window does not fit.
        Crewed crewed = Crewed::no_threads;
        for (int wanted = threads; wanted > 1; wanted /= 2) {
            crewed = run_crew(source, answer, writer, wanted, outcome);
            if (crewed != Crewed::no_room)
                break;
        }
        if (outcome.workers == 0 || crewed == Crewed::go_on_alone)
            run_alone(source, answer, writer);
    } catch (const std::bad_alloc&) {
        outcome.out_of_memory = true;
    }
    output_flush(out);
    outcome.any_bad = writer.any_bad;
    return outcome;
}

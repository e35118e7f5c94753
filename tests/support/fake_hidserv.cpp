/*
 * Emulates the HID service library's entry points in-process as static functions that reach the
 * live instance through a process-wide atomic pointer set by the constructor. Each entry point
 * recomputes the call's check value with hidserv::ComputeCheck, compares identifiers byte for
 * byte, and counts refusals. Accepted calls are recorded under one mutex. RequestAsyncRead stores
 * callbacks by tag, and RequestWriteOne takes a scripted step and queues an answer. Answers and
 * notifications wait in a multimap ordered by due time, which a dedicated thread drains with the
 * mutex released, building library-shaped records and calling the stored callback.
 */
#include "support/fake_hidserv.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace quovex::testing {
namespace {

// Entry points read this without a null check, so they may only be called while a FakeHidServ
// exists.
std::atomic<FakeHidServ*> current_fake{nullptr};

// Built once and compared byte for byte against each caller's identifier.
const hidserv::Identifier kControlIdentifier = hidserv::MakeIdentifier(hidserv::kControlCollection);
const hidserv::Identifier kStatusIdentifier = hidserv::MakeIdentifier(hidserv::kStatusCollection);

// A null identifier never matches. Otherwise expected.size() bytes are read, so the caller's
// buffer must hold at least that many.
bool SameIdentifier(const uint8_t* identifier, const hidserv::Identifier& expected) {
    return identifier != nullptr && std::memcmp(identifier, expected.data(), expected.size()) == 0;
}

// The check value covers the callback's address, so the fake converts the function pointer the
// same way before recomputing it.
const void* AsAddress(HidServCallback callback) { return reinterpret_cast<const void*>(callback); }

}  // namespace

FakeHidServ::FakeHidServ() {
    FakeHidServ* expected = nullptr;
    // The exchange succeeds only while the slot is empty. A second live fake aborts the process
    // rather than silently taking over the entry points.
    if (!current_fake.compare_exchange_strong(expected, this)) std::abort();  // one fake at a time
    // The thread starts after the slot is set and runs until the destructor sets stopping_.
    delivery_thread_ = std::thread([this] { RunDeliveries(); });
}

FakeHidServ::~FakeHidServ() {
    {
        std::lock_guard lock(mutex_);
        // Setting this under the lock means the delivery thread, which tests stopping_ under the
        // same lock, cannot miss it between its check and its wait. Deliveries not yet run are
        // dropped.
        stopping_ = true;
    }
    deliveries_changed_.notify_all();
    delivery_thread_.join();
    // The slot is cleared only after the join, so no callback still running can see a later fake.
    current_fake.store(nullptr);
}

FakeHidServ* FakeHidServ::Current() { return current_fake.load(); }

// The table gets only these six entry points; the rest keep whatever HidServEntryPoints
// default-initialises them to.
HidServEntryPoints FakeHidServ::EntryPoints() const {
    HidServEntryPoints table;
    table.Init = &Init;
    table.RequestGetDeviceCount = &RequestGetDeviceCount;
    table.DeleteRequestFromUnitId = &DeleteRequestFromUnitId;
    table.RequestWriteOne = &RequestWriteOne;
    table.RequestStatusWrite = &RequestStatusWrite;
    table.RequestAsyncRead = &RequestAsyncRead;
    return table;
}

void FakeHidServ::SetDeviceCount(uint32_t count) {
    std::lock_guard lock(mutex_);
    device_count_ = count;
}

void FakeHidServ::SetWriteResult(int result) {
    std::lock_guard lock(mutex_);
    write_result_ = result;
}

void FakeHidServ::Script(std::vector<FakeStep> steps) {
    std::lock_guard lock(mutex_);
    script_.assign(steps.begin(), steps.end());
}

void FakeHidServ::SetDefaultStep(FakeStep step) {
    std::lock_guard lock(mutex_);
    default_step_ = step;
}

void FakeHidServ::SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

// The lock is taken here only for a refusal; accepted calls lock later for their own records.
bool FakeHidServ::CheckCall(bool valid) {
    if (!valid) {
        std::lock_guard lock(mutex_);
        ++refused_calls_;
    }
    return valid;
}

int FakeHidServ::Init(int) { return 1; }

int FakeHidServ::RequestGetDeviceCount(const uint8_t* identifier, HidServCallback callback, uint32_t tag,
                                       uint32_t check, uint32_t*) {
    // A valid call has the control identifier, no callback, tag 0 and a check over the identifier
    // alone. The count is the return value, so a refused call reads as zero devices.
    FakeHidServ* fake = Current();
    const bool valid = SameIdentifier(identifier, kControlIdentifier) && callback == nullptr && tag == 0 &&
                       check == hidserv::ComputeCheck(identifier, nullptr, 0, nullptr, 0);
    if (!fake->CheckCall(valid)) return 0;
    std::lock_guard lock(fake->mutex_);
    ++fake->device_count_queries_;
    return static_cast<int>(fake->device_count_);
}

int FakeHidServ::DeleteRequestFromUnitId(uint32_t unit) {
    // Any unit id is accepted, including ones never handed out, and duplicates are recorded in
    // order.
    FakeHidServ* fake = Current();
    std::lock_guard lock(fake->mutex_);
    fake->deleted_units_.push_back(unit);
    return 1;
}

int FakeHidServ::RequestAsyncRead(const uint8_t* identifier, HidServCallback callback, uint32_t tag, uint32_t check,
                                  uint32_t* unit_out) {
    // Unlike the other entry points, any identifier is accepted here, and the collection is read
    // back from it.
    FakeHidServ* fake = Current();
    const bool valid = identifier != nullptr && callback != nullptr && unit_out != nullptr &&
                       check == hidserv::ComputeCheck(identifier, AsAddress(callback), tag, nullptr, 0);
    if (!fake->CheckCall(valid)) return 0;
    std::lock_guard lock(fake->mutex_);
    const hidserv::Collection collection = hidserv::CollectionOf(identifier);
    *unit_out = fake->next_unit_++;
    fake->openings_.push_back({collection.usage_page, collection.usage, tag, *unit_out});
    // Unit ids start at 100, and this counter is shared with RequestStatusWrite. A second opening
    // with the same tag replaces the stored callback, while openings_ keeps both entries.
    fake->callbacks_[tag] = callback;
    return 1;
}

int FakeHidServ::RequestStatusWrite(const uint8_t* identifier, HidServCallback callback, uint32_t tag,
                                    const uint8_t* data, uint32_t length, uint32_t check, uint32_t* unit_out) {
    FakeHidServ* fake = Current();
    const bool valid = SameIdentifier(identifier, kStatusIdentifier) && callback != nullptr &&
                       tag == hidserv::kStatusTag && data != nullptr && unit_out != nullptr &&
                       check == hidserv::ComputeCheck(identifier, AsAddress(callback), tag, data, length);
    if (!fake->CheckCall(valid)) return 0;
    std::lock_guard lock(fake->mutex_);
    // Exactly length bytes are copied from data.
    fake->status_writes_.emplace_back(data, data + length);
    *unit_out = fake->next_unit_++;
    return 1;
}

int FakeHidServ::RequestWriteOne(const uint8_t* identifier, HidServCallback callback, uint32_t tag,
                                 const uint8_t* report, uint32_t length, uint32_t check, uint32_t*) {
    FakeHidServ* fake = Current();
    const bool valid = SameIdentifier(identifier, kControlIdentifier) && callback == nullptr && tag == 0 &&
                       report != nullptr && length == hidserv::kReportSize &&
                       check == hidserv::ComputeCheck(identifier, nullptr, 0, report, length);
    if (!fake->CheckCall(valid)) return 0;

    Report request{};
    // Copying kReportSize bytes is covered by the length check above.
    std::copy_n(report, request.size(), request.begin());
    FakeStep step;
    Responder responder;
    int result = 0;
    {
        std::lock_guard lock(fake->mutex_);
        // The report is recorded before write_result_ is checked. A failing write therefore still
        // appears in Reports(), but it consumes no script step.
        fake->reports_.push_back(request);
        result = fake->write_result_;
        if (result <= 0) return result;
        // Each accepted write with a positive result consumes one script step. With an empty
        // script, the default step is used and stays in place.
        if (fake->script_.empty()) {
            step = fake->default_step_;
        } else {
            step = fake->script_.front();
            fake->script_.pop_front();
        }
        // The responder is copied so it can run outside the lock while a test replaces it.
        responder = fake->responder_;
    }
    // The write reports success, but nothing is queued, so no answer ever arrives.
    if (step.reply == FakeReply::kSilent) return result;

    Report answer{};
    // The answer echoes bytes 0 and 3 before the responder runs, and the responder may overwrite
    // any byte. The reply kind is applied afterwards: with request[3] = 0x12, kWrongEcho sets
    // answer[3] to 0x92.
    answer[0] = request[0];
    answer[3] = request[3];
    if (responder) responder(request, answer);
    // A step length above the report size is capped at it, and a length of 0 queues a data
    // notification with no bytes.
    const size_t answer_length = std::min(step.answer_length, answer.size());
    switch (step.reply) {
        case FakeReply::kWrongEcho: answer[3] = static_cast<uint8_t>(request[3] ^ 0x80); break;
        case FakeReply::kBusy: answer[7] = 0xFE; break;
        case FakeReply::kError: answer[7] = 0xFF; break;
        default: break;
    }
    // The answer goes out on the delivery thread, so with a zero delay it can arrive before this
    // call returns.
    fake->SendControlData(std::vector<uint8_t>(answer.begin(), answer.begin() + answer_length), step.delay);
    return result;
}

void FakeHidServ::Schedule(std::chrono::milliseconds delay, std::function<void()> action) {
    {
        std::lock_guard lock(mutex_);
        // Entries with equal due times stay in the order they were scheduled, because the multimap
        // inserts at the end of the equal range.
        deliveries_.emplace(std::chrono::steady_clock::now() + delay, std::move(action));
    }
    deliveries_changed_.notify_all();
}

// The lookup is made under the lock, but the callback is called later without it.
HidServCallback FakeHidServ::CallbackFor(uint32_t tag) const {
    std::lock_guard lock(mutex_);
    const auto found = callbacks_.find(tag);
    return found != callbacks_.end() ? found->second : nullptr;
}

// Builds the records as the library lays them out and calls the channel's callback.
void FakeHidServ::DeliverData(uint32_t tag, std::vector<uint8_t> bytes, const uint16_t* usage) {
    HidServCallback callback = CallbackFor(tag);
    // A tag with no stored callback drops the notification, and nothing records the drop.
    if (callback == nullptr) return;
    // These records point at locals and at bytes, so they are valid only during the callback call.
    hidserv::ConsumerUsageRecord consumer{};
    consumer.SetUsagePointer(usage);
    hidserv::RequestRecord request{tag, static_cast<uint32_t>(bytes.size()), bytes.data(), &consumer};
    hidserv::NotificationRecord notification{hidserv::kNotifyData, &request};
    callback(&notification);
}

void FakeHidServ::SendEvent(uint16_t code, std::chrono::milliseconds delay) {
    Schedule(delay, [this, code] {
        const uint16_t usage = code;
        // The code is split low byte first: 0x1234 becomes {0x34, 0x12}. The usage pointer refers
        // to this lambda's local.
        DeliverData(hidserv::kEventTag, {static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)}, &usage);
    });
}

void FakeHidServ::SendDeviceCount(uint32_t count, std::chrono::milliseconds delay) {
    Schedule(delay, [this, count] {
        HidServCallback callback = CallbackFor(hidserv::kControlTag);
        if (callback == nullptr) return;
        // The count travels in the record's length field, with a null data pointer.
        hidserv::RequestRecord request{hidserv::kControlTag, count, nullptr, nullptr};
        hidserv::NotificationRecord notification{hidserv::kNotifyDeviceChange, &request};
        callback(&notification);
    });
}

void FakeHidServ::SendControlData(std::vector<uint8_t> bytes, std::chrono::milliseconds delay) {
    Schedule(delay, [this, bytes = std::move(bytes)] { DeliverData(hidserv::kControlTag, bytes, nullptr); });
}

void FakeHidServ::SendRaw(uint32_t tag, std::function<void(HidServCallback)> call) {
    // A zero delay makes the call due now, but it still runs after any deliveries that were due
    // earlier.
    Schedule({}, [this, tag, call = std::move(call)] {
        if (HidServCallback callback = CallbackFor(tag)) call(callback);
    });
}

void FakeHidServ::WaitForDeliveries() {
    std::unique_lock lock(mutex_);
    // Deliveries scheduled with a delay count too, so this waits until they come due and have run.
    // An action that schedules another keeps the queue non-empty.
    deliveries_changed_.wait(lock, [this] { return deliveries_.empty() && !delivering_; });
}

void FakeHidServ::RunDeliveries() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (stopping_) return;
        if (deliveries_.empty()) {
            // There is no deadline here; Schedule and the destructor notify.
            deliveries_changed_.wait(lock);
            continue;
        }
        const auto due = deliveries_.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            // wait_until is used instead of sleeping, so an earlier delivery or stopping wakes the
            // thread. The loop then rechecks everything.
            deliveries_changed_.wait_until(lock, due);
            continue;
        }
        auto action = std::move(deliveries_.begin()->second);
        deliveries_.erase(deliveries_.begin());
        // The flag is set before unlocking, so WaitForDeliveries cannot return while an action
        // runs with the queue already empty.
        delivering_ = true;
        // The action runs unlocked because callbacks may call entry points or Schedule, both of
        // which take mutex_.
        lock.unlock();
        action();
        lock.lock();
        delivering_ = false;
        // This notify wakes WaitForDeliveries after each action.
        deliveries_changed_.notify_all();
    }
}

// The accessors return copies under the lock, so tests can read while the delivery thread is still
// writing.
std::vector<Report> FakeHidServ::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::vector<std::vector<uint8_t>> FakeHidServ::StatusWrites() const {
    std::lock_guard lock(mutex_);
    return status_writes_;
}

std::vector<FakeHidServ::ChannelOpening> FakeHidServ::ChannelOpenings() const {
    std::lock_guard lock(mutex_);
    return openings_;
}

std::vector<uint32_t> FakeHidServ::DeletedUnits() const {
    std::lock_guard lock(mutex_);
    return deleted_units_;
}

int FakeHidServ::RefusedCalls() const {
    std::lock_guard lock(mutex_);
    return refused_calls_;
}

int FakeHidServ::DeviceCountQueries() const {
    std::lock_guard lock(mutex_);
    return device_count_queries_;
}

}  // namespace quovex::testing

// SetupModel: the tickets of runs that were killed before they could revoke them.
#include <algorithm>

#include "tarnelapp/run_record.h"
#include "tarnelapp/setup_model.h"
#include "tarnelsetup/internet_date.h"

namespace tarnelapp {

QCoro::Task<> SetupModel::revokeOrphanedTickets() {
    if (revokingOrphans_ || !api_) co_return;
    revokingOrphans_ = true;
    co_await runRecordsFree();
    if (!api_) {
        revokingOrphans_ = false;
        co_return;
    }
    std::vector<std::string> listed;
    for (const auto& ticket : tickets_) listed.push_back(ticket.id);
    auto revoking = runtime_.start(
        [root = workingRoot_, client = api_, listed, now = ports_.clock->now(), stop = runtime_.stopToken()] {
            for (const auto& orphan : orphanedTickets(root)) {
                const auto expiry = tarnelsetup::parseInternetDateTime(orphan.expiresAt);
                if (!expiry || *expiry <= now) {
                    dropRunRecord(orphan.record);
                    continue;
                }
                // Only the workspace that lists it can revoke it; another account's start leaves it alone.
                if (orphan.origin != client->origin() ||
                    std::find(listed.begin(), listed.end(), orphan.id) == listed.end())
                    continue;
                try {
                    client->revokeTicket(orphan.id, stop);
                    dropRunRecord(orphan.record);
                } catch (...) {
                    // Tried again after a later refresh.
                }
            }
        });
    orphanRevocation_ = revoking;
    co_await runtime_.wait(revoking);
    revokingOrphans_ = false;
}

}  // namespace tarnelapp

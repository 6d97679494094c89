/*
 * Implements the keyring store over libsecret's blocking calls. A read connects to the session's
 * Secret Service and searches by the two attributes. Each change first takes the on-disk write
 * lock, then connects and searches, and only then adds, sets or deletes, so the search it acts on
 * cannot go stale under another writer using the same lock. Every GLib object and error is owned
 * by a unique_ptr with its matching release function, so early returns free them. Any error or
 * unexpected match count becomes unavailable, and the platform's message is dropped.
 */
#include <libsecret/secret.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "linux/write_lock.h"
#include "tarnelkeyring/secret_service_store.h"

namespace tarnelkeyring {
namespace {

// GLib ownership, released on every path.
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GHashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct ItemListFree {
    // Frees the list nodes and drops the reference held on each item the search returned.
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using ServicePtr = std::unique_ptr<SecretService, GObjectUnref>;
using CollectionPtr = std::unique_ptr<SecretCollection, GObjectUnref>;
using ItemPtr = std::unique_ptr<SecretItem, GObjectUnref>;
using AttributesPtr = std::unique_ptr<GHashTable, GHashTableUnref>;
using ValuePtr = std::unique_ptr<SecretValue, SecretValueUnref>;
using ItemListPtr = std::unique_ptr<GList, ItemListFree>;

// A generic password, matched by its attributes alone: items other tools wrote with the same service and
// account are the same item.
const SecretSchema* genericPasswordSchema() {
    // Built once on first use; a static local is initialised thread-safely, so concurrent first
    // calls share one schema.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.freedesktop.Secret.Generic";
        // Without this flag libsecret would also compare the schema name, and items stored under
        // another schema with the same service and account would not match.
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Borrows the key's strings; valid while `key` is.
AttributesPtr attributesOf(const SecretItemKey& key) {
    // No destroy functions are given, so the table owns neither keys nor values: the keys are
    // literals and the values point into `key`.
    AttributesPtr table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(key.service.c_str()));
    g_hash_table_insert(table.get(), const_cast<char*>("account"), const_cast<char*>(key.account.c_str()));
    return table;
}

// Opaque bytes: the keyring keeps them exactly, whatever they hold.
ValuePtr valueOf(std::string_view data) {
    // The length is passed explicitly, so data holding zero bytes is stored in full rather than
    // cut at the first one.
    return ValuePtr(
        secret_value_new(data.data(), static_cast<gssize>(data.size()), "application/octet-stream"));
}

ServicePtr connect() {
    GError* raw = nullptr;
    // OPEN_SESSION sets up the session that secrets travel through, which loading or setting a
    // secret needs.
    ServicePtr service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &raw));
    ErrorPtr error(raw);
    // Any error, such as no session bus, yields an empty pointer, which every caller maps to
    // unavailable.
    if (error) return nullptr;
    return service;
}

struct Search {
    bool ok = false;
    ItemListPtr items;
    // An empty search result is a null list, so count is 0.
    std::size_t count() const { return g_list_length(items.get()); }
    // Valid only when count() is at least 1; every caller checks the count first.
    SecretItem* first() const { return static_cast<SecretItem*>(items.get()->data); }
};

// Every item with the key, unlocked (the keyring may prompt); not ok when the keyring cannot answer.
Search search(SecretService* service, const SecretItemKey& key, bool loadSecrets) {
    auto attributes = attributesOf(key);
    // ALL returns every match rather than the first, so duplicates can be counted; UNLOCK asks to
    // unlock locked matches, which may prompt; secrets are loaded only for reads.
    int flags = SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | (loadSecrets ? SECRET_SEARCH_LOAD_SECRETS : 0);
    GError* raw = nullptr;
    ItemListPtr items(secret_service_search_sync(service, genericPasswordSchema(), attributes.get(),
                                                 static_cast<SecretSearchFlags>(flags), nullptr, &raw));
    ErrorPtr error(raw);
    if (error) return {};
    return {true, std::move(items)};
}

bool isUnlocked(SecretService* service, SecretCollection* collection) {
    if (!secret_collection_get_locked(collection)) return true;
    // The unlock call takes a list, so a one-node list is built on the stack and never freed.
    GList one{collection, nullptr, nullptr};
    GError* raw = nullptr;
    GList* unlocked = nullptr;
    secret_service_unlock_sync(service, &one, nullptr, &unlocked, &raw);
    ErrorPtr error(raw);
    g_list_free_full(unlocked, g_object_unref);
    // The collection's own locked flag decides, not only the call's result.
    return !error && !secret_collection_get_locked(collection);
}

// The caller holds the write lock and has seen no item with the key.
SecretStatus create(SecretService* service, const SecretItemKey& key, std::string_view label,
                    std::string_view data) {
    GError* raw = nullptr;
    CollectionPtr collection(secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                              SECRET_COLLECTION_NONE, nullptr, &raw));
    ErrorPtr aliasError(raw);
    if (aliasError || !collection || !isUnlocked(service, collection.get())) return SecretStatus::unavailable;

    auto attributes = attributesOf(key);
    const std::string labelText(label);
    ValuePtr value = valueOf(data);
    // Reset before reuse; the first call's error is already owned by aliasError.
    raw = nullptr;
    // SECRET_ITEM_CREATE_NONE rather than replace: the caller has already checked, under the lock,
    // that no item has this key.
    ItemPtr item(secret_item_create_sync(collection.get(), genericPasswordSchema(), attributes.get(),
                                         labelText.c_str(), value.get(), SECRET_ITEM_CREATE_NONE, nullptr,
                                         &raw));
    ErrorPtr createError(raw);
    return createError || !item ? SecretStatus::unavailable : SecretStatus::success;
}

// A change in progress: the write lock held and every item with the key seen, so what the caller does next
// cannot race another writer that uses the lock.
struct Change {
    // Members are destroyed in reverse order, so the lock is released last, after the search
    // result and the service connection.
    WriteLock lock;
    ServicePtr service;
    Search existing;
};

std::optional<Change> beginChange(const std::filesystem::path& lockFolder, const SecretItemKey& key) {
    // Lock before search: searching first would let another writer add an item between the check
    // and this change.
    auto lock = WriteLock::acquire(lockFolder);
    if (!lock) return std::nullopt;
    ServicePtr service = connect();
    if (!service) return std::nullopt;
    // Secrets are not loaded; a change only needs to know which items exist.
    Search existing = search(service.get(), key, false);
    if (!existing.ok) return std::nullopt;
    return Change{std::move(*lock), std::move(service), std::move(existing)};
}

}  // namespace

SecretServiceStore::SecretServiceStore(std::filesystem::path lockFolder)
    : lockFolder_(std::move(lockFolder)) {}

std::filesystem::path SecretServiceStore::defaultLockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute runtime path is used; an unset or relative value falls back to /tmp.
    if (runtime != nullptr && runtime[0] == '/')
        return std::filesystem::path(runtime) / "tarnel-setup-keyring";
    // The effective uid in the name separates users who share /tmp; WriteLock still refuses a
    // folder this user does not own.
    return std::filesystem::path("/tmp") / ("tarnel-setup-keyring-" + std::to_string(::geteuid()));
}

SecretReadResult SecretServiceStore::copyMatching(const SecretItemKey& key) {
    ServicePtr service = connect();
    if (!service) return {};
    Search found = search(service.get(), key, true);
    // More than one match is ambiguous and, like a failed search, returns the default result:
    // unavailable with empty data.
    if (!found.ok || found.count() > 1) return {};
    if (found.count() == 0) return {SecretStatus::itemNotFound, {}};
    // Null when the secret was not loaded by the search, which reads as unavailable.
    ValuePtr value(secret_item_get_secret(found.first()));
    if (!value) return {};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    return {SecretStatus::success, std::string(bytes, length)};
}

SecretStatus SecretServiceStore::add(const SecretItemKey& key, std::string_view label,
                                     std::string_view data) {
    auto change = beginChange(lockFolder_, key);
    if (!change) return SecretStatus::unavailable;
    // Checked while the lock is held, so of two concurrent adds of one key the later sees the
    // earlier's item and gets duplicateItem.
    if (change->existing.count() > 0) return SecretStatus::duplicateItem;
    return create(change->service.get(), key, label, data);
}

SecretStatus SecretServiceStore::update(const SecretItemKey& key, std::string_view data) {
    auto change = beginChange(lockFolder_, key);
    // With two or more matches there is no telling which to change, so nothing is written.
    if (!change || change->existing.count() > 1) return SecretStatus::unavailable;
    if (change->existing.count() == 0) return SecretStatus::itemNotFound;
    ValuePtr value = valueOf(data);
    GError* raw = nullptr;
    bool set = secret_item_set_secret_sync(change->existing.first(), value.get(), nullptr, &raw);
    ErrorPtr error(raw);
    return set && !error ? SecretStatus::success : SecretStatus::unavailable;
}

SecretStatus SecretServiceStore::remove(const SecretItemKey& key) {
    auto change = beginChange(lockFolder_, key);
    if (!change) return SecretStatus::unavailable;
    if (change->existing.count() == 0) return SecretStatus::itemNotFound;
    // Unlike update, every match is deleted; the first failure stops the loop and reports
    // unavailable, with the items before it already gone.
    for (GList* node = change->existing.items.get(); node != nullptr; node = node->next) {
        GError* raw = nullptr;
        bool deleted = secret_item_delete_sync(static_cast<SecretItem*>(node->data), nullptr, &raw);
        ErrorPtr error(raw);
        if (!deleted || error) return SecretStatus::unavailable;
    }
    return SecretStatus::success;
}

}  // namespace tarnelkeyring

// Every value record of the preparation core, for callers that use several of them.
#pragma once

#include "tarnelsetup/access_recovery_request.h"
#include "tarnelsetup/connected_test_connection.h"
#include "tarnelsetup/enrollment_ticket.h"
#include "tarnelsetup/installation_policy.h"
#include "tarnelsetup/preparation_event.h"
#include "tarnelsetup/preparation_request.h"
#include "tarnelsetup/provisioning_document.h"
#include "tarnelsetup/recovery_ssh_key.h"
#include "tarnelsetup/wifi_network.h"

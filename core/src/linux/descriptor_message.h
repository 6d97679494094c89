// The one message of the descriptor hand-over between the open helper and the writer: one data byte and room
// for exactly one descriptor (CMSG_SPACE(sizeof(int))), so that anything more arrives truncated.
#pragma once

#include <sys/socket.h>

#include <cstring>

namespace tarnelsetup {

struct DescriptorMessage {
    DescriptorMessage() {
        std::memset(control, 0, sizeof control);
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;

    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message{};
};

}  // namespace tarnelsetup

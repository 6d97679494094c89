#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "tarnelsetup/raw_device.h"

namespace tarnelsetup {
namespace {

// Sends one byte with `fds` attached (none when empty).
void sendWith(int socket, const std::vector<int>& fds) {
    char byte = 'x';
    iovec data{&byte, 1};
    std::vector<char> control(CMSG_SPACE(sizeof(int) * fds.size()));
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    if (!fds.empty()) {
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
        std::memcpy(CMSG_DATA(header), fds.data(), sizeof(int) * fds.size());
    }
    ASSERT_EQ(::sendmsg(socket, &message, 0), 1);
}

TEST(ReceiveDescriptorTest, ExactlyOneDescriptorIsAccepted) {
    struct Row {
        const char* name;
        int descriptors;
        bool closeSender;
        bool received;
    };
    const std::vector<Row> rows{
        {"one descriptor", 1, false, true},
        {"no descriptor", 0, false, false},
        {"two descriptors: truncated", 2, false, false},
        {"peer closed without sending", -1, true, false},
    };
    for (const auto& row : rows) {
        int sockets[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0) << row.name;
        UniqueFd ours(sockets[0]);
        UniqueFd theirs(sockets[1]);
        std::vector<UniqueFd> files;
        std::vector<int> fds;
        for (int i = 0; i < row.descriptors; ++i) {
            files.emplace_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
            fds.push_back(files.back().get());
        }
        if (row.closeSender) {
            theirs.reset();
        } else {
            sendWith(theirs.get(), fds);
        }
        auto received = receiveDescriptor(ours.get());
        EXPECT_EQ(received.has_value(), row.received) << row.name;
        if (received) {
            EXPECT_TRUE(received->valid()) << row.name;
            EXPECT_NE(::fcntl(received->get(), F_GETFD) & FD_CLOEXEC, 0) << row.name;
        }
    }
}

}  // namespace
}  // namespace tarnelsetup

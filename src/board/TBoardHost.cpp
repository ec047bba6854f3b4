/*
 * A bare pointer holds the choice and is read afresh on each call, so a host must be unset before
 * it is destroyed.
 */
#include "board/TBoardHost.h"

#include "board/TStandaloneBoardHost.h"

namespace {
namespace board_host_cpp {
TBoardHost* current = nullptr;
} // namespace board_host_cpp
} // namespace

TBoardHost& BoardHost() {
    return board_host_cpp::current ? *board_host_cpp::current : StandaloneBoardHost();
}

void SetBoardHost(TBoardHost* host) {
    board_host_cpp::current = host;
}

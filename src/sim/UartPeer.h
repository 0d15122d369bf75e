#pragma once
// The far end of an emulated bridge chip's UART: what the emulated chip
// forwards the program's bytes to and takes the meter's bytes from.
// Called from two threads at once (the read thread reads, the GUI thread
// writes), so implementations are thread-safe.
#include <cstddef>
#include <cstdint>

class TUartPeer {
public:
    virtual ~TUartPeer() = default;
    // Bytes the program wrote to the bridge's UART.
    virtual void FromHost(const uint8_t* Data, size_t Size) = 0;
    // Up to Max bytes for the program; waits at most TimeoutMs for the first
    // byte (0: do not wait). Returns how many were copied.
    virtual size_t ToHost(uint8_t* Buffer, size_t Max, int TimeoutMs) = 0;
    // The UART was configured (baud rate, 8N1 assumed) or the chip purged.
    virtual void SetBaudRate(uint32_t Baud) { (void)Baud; }
    virtual void Purge() { }
    // The rate this end's own UART runs at; 0 when it follows whatever the
    // chip is set to. A chip set to another rate receives garbage from it.
    virtual uint32_t LineBaud() const { return 0; }
    // Bytes waiting to be taken by the chip.
    virtual size_t Waiting() const { return 0; }
};

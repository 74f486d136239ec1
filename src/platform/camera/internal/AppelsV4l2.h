// The calls the V4L2 adapter makes to a device, behind an interface: libv4l2 on a real device (it
// converts whatever the device sends to planar YUV 4:2:0), a scripted model of a webcam in tests.
// Each returns what the system call returns, with errno set on failure.
#pragma once

#include <cstddef>
#include <memory>
#include <sys/types.h>

namespace movanu::plateforme {

class AppelsV4l2 {
public:
    virtual ~AppelsV4l2() = default;
    virtual int ouvre(const char* chemin, int drapeaux) = 0;
    virtual int ioctl(int fd, unsigned long requete, void* argument) = 0;
    virtual void* mmap(std::size_t taille, int fd, off_t decalage) = 0;
    virtual int munmap(void* debut, std::size_t taille) = 0;
    virtual int ferme(int fd) = 0;
};

// libv4l2's calls on the real device.
std::shared_ptr<AppelsV4l2> AppelsLibv4l2();

} // namespace movanu::plateforme

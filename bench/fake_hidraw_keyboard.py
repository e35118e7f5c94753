#!/usr/bin/env python3
"""A fake keyboard for bench_idle_wakeups.sh, for fake_hidraw_shim.

fake_hidraw_keyboard.py ROOT builds ROOT/sys (a sysfs tree of one USB keyboard
0C45:5004 with a boot keyboard interface, hidraw0, and a second interface,
hidraw1, with the consumer, system control, vendor and LED collections; their
report descriptors are the seed files of the descriptor fuzz target), ROOT/dev
(plain files for the nodes) and ROOT/sockets (where the shim connects an opened
node, and its udev monitor). It then answers every 64-byte command report with
the command's code echoed, status 0 and zero data, and writes the number of
reports it answered to ROOT/answered after each. It runs until killed.
"""
import os
import selectors
import socket
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "..", "tests", "fuzz", "corpus", "report_descriptor")


def write(path, data):
    with open(path, "wb" if isinstance(data, bytes) else "w") as f:
        f.write(data)


def build_tree(root):
    sys_root = os.path.join(root, "sys")
    for folder in ("bus/usb", "bus/hid", "class/hidraw"):
        os.makedirs(os.path.join(sys_root, folder), exist_ok=True)
    usb = os.path.join(sys_root, "devices/pci0000:00/0000:00:14.0/usb1/1-1")
    os.makedirs(usb, exist_ok=True)
    write(os.path.join(usb, "uevent"), "DEVTYPE=usb_device\nDRIVER=usb\nPRODUCT=c45/5004/105\n")
    for name, value in (("idVendor", "0c45"), ("idProduct", "5004"), ("manufacturer", "Quovex"),
                        ("product", "Gaming Keyboard"), ("bcdDevice", "0105")):
        write(os.path.join(usb, name), value + "\n")
    os.symlink("../../../../../bus/usb", os.path.join(usb, "subsystem"))
    os.makedirs(os.path.join(root, "dev"), exist_ok=True)
    for number, seed in ((0, "boot_keyboard"), (1, "second_interface")):
        interface = os.path.join(usb, "1-1:1.%d" % number)
        hid = os.path.join(interface, "0003:0C45:5004.000%d" % number)
        node = os.path.join(hid, "hidraw", "hidraw%d" % number)
        os.makedirs(node)
        write(os.path.join(interface, "uevent"), "DEVTYPE=usb_interface\nDRIVER=usbhid\nINTERFACE=3/1/1\n")
        write(os.path.join(interface, "bInterfaceNumber"), "0%d\n" % number)
        os.symlink("../../../../../../bus/usb", os.path.join(interface, "subsystem"))
        write(os.path.join(hid, "uevent"), "DRIVER=hid-generic\nHID_ID=0003:00000C45:00005004\n"
              "HID_NAME=Gaming Keyboard\nHID_PHYS=usb-0000:00:14.0-1/input%d\nHID_UNIQ=\n" % number)
        with open(os.path.join(SEEDS, seed), "rb") as f:
            write(os.path.join(hid, "report_descriptor"), f.read())
        os.symlink("../../../../../../../bus/hid", os.path.join(hid, "subsystem"))
        write(os.path.join(node, "uevent"), "MAJOR=244\nMINOR=%d\nDEVNAME=hidraw%d\n" % (number, number))
        write(os.path.join(node, "dev"), "244:%d\n" % number)
        os.symlink("../../../../../../../../../class/hidraw", os.path.join(node, "subsystem"))
        os.symlink("../..", os.path.join(node, "device"))
        os.symlink(os.path.relpath(node, os.path.join(sys_root, "class/hidraw")),
                   os.path.join(sys_root, "class/hidraw", "hidraw%d" % number))
        write(os.path.join(root, "dev", "hidraw%d" % number), "")
        os.chmod(os.path.join(root, "dev", "hidraw%d" % number), 0o666)


def main():
    root = sys.argv[1]
    build_tree(root)
    sockets = os.path.join(root, "sockets")
    os.makedirs(sockets, exist_ok=True)
    selector = selectors.DefaultSelector()
    for name in ("hidraw0", "hidraw1", "udev"):
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        listener.bind(os.path.join(sockets, name))
        listener.listen(8)
        selector.register(listener, selectors.EVENT_READ, "listener")
    answered = 0
    write(os.path.join(root, "answered"), "0\n")
    while True:
        for key, _ in selector.select():
            if key.data == "listener":
                connection, _ = key.fileobj.accept()
                selector.register(connection, selectors.EVENT_READ, "node")
                continue
            report = key.fileobj.recv(256)
            if not report:
                selector.unregister(key.fileobj)
                key.fileobj.close()
                continue
            if len(report) == 64 and report[0] == 0x04:
                answer = bytearray(64)
                answer[0] = 0x04
                answer[3:7] = report[3:7]
                key.fileobj.send(bytes(answer))
                answered += 1
                write(os.path.join(root, "answered"), "%d\n" % answered)


if __name__ == "__main__":
    main()

#!/usr/bin/python
# -*- coding: utf-8 -*-
# MIT licence (see Zorvex's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: gateway_info
short_description: Read an RM350's device information as facts
version_added: 1.0.0
description:
  - Reads the device information of the RM350 on I(port) with
    C(zorvex-cli info) (serial number, hardware, distributor, Ethernet
    identity, product model, firmware version and date) and sets it as the
    fact C(zorvex_device_info), a field by the name of the Zorvex device
    information screen's box that shows it.
  - Nothing on the gateway changes; the task is never C(changed).
  - A gateway that does not answer or a port that cannot be opened fails the
    task with zorvex-cli's message.
options:
  port:
    description:
      - The gateway's port on the managed host, as C(zorvex-cli --port) takes
        it (C(COM17), C(/dev/ttyUSB0), ...).
    type: str
    required: true
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
  facts:
    support: full
requirements:
  - zorvex-cli on the managed host (the zorvex package)
seealso:
  - module: varnholt.zorvex.gateway_backup
author:
  - Zorvex packaging (@varnholt)
'''

EXAMPLES = r'''
- name: Read the RM350's identity
  varnholt.zorvex.gateway_info:
    port: "{{ gateway_port }}"

- name: Show its firmware
  ansible.builtin.debug:
    msg: "{{ inventory_hostname }}: firmware {{ zorvex_device_info.ProductFirmwareVerTxt }}"
'''

RETURN = r'''
ansible_facts:
  description: The facts set.
  returned: success
  type: complex
  contains:
    zorvex_device_info:
      description:
        - The device information, a field by its box on the device
          information screen.
      type: dict
      sample:
        SerialTxt: "123456"
        HardwareTxt: "5-258"
        DistributorTxt: Varnholt
        EMACTxt: 00-0A-1B-2C-3D-4E
        IPAddrTxt: 192.168.1.50
        SubnetTxt: 255.255.255.0
        GatewayTxt: 192.168.1.1
        ProductModelTxt: RM350 DH+/DH-485 to AB Ethernet Gateway
        ProductFirmwareVerTxt: "3.07"
        ProductFirmwareDateTxt: Nov 14 2026
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.varnholt.zorvex.plugins.module_utils import zorvex_cli


def main():
    module = AnsibleModule(
        argument_spec=dict(port=dict(type='str', required=True)),
        supports_check_mode=True,
    )
    rc, data, err = zorvex_cli.run(module, 'info', ['--port', module.params['port']])
    if rc != zorvex_cli.SUCCESS or data is None:
        zorvex_cli.fail(module, rc, err)
    module.exit_json(changed=False, ansible_facts=dict(zorvex_device_info=data))


if __name__ == '__main__':
    main()

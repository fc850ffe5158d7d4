#!/usr/bin/python
# -*- coding: utf-8 -*-
# MIT licence (see Zorvex's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: gateway_backup
short_description: Back up a Varnholt gateway's configuration into a file on the controller
version_added: 1.0.0
description:
  - Uploads the gateway on I(port) with C(zorvex-cli upload) into a C(.cfg)
    file, byte for byte the file the Zorvex wizard's "Save Configuration"
    writes after the same upload, and keeps it at I(dest) on the controller.
  - The task is C(changed) only when the file's content differs from what
    I(dest) held (or I(dest) did not exist). In check mode the gateway is
    uploaded (an upload changes nothing on it) and I(dest) is left alone.
  - A gateway that does not answer, a port that cannot be opened or a model
    or variant that zorvex-cli does not know fails the task with its message;
    I(dest) is then left as it was.
options:
  port:
    description:
      - The gateway's port on the managed host, as C(zorvex-cli --port) takes
        it (C(COM17), C(/dev/ttyUSB0), ...).
    type: str
    required: true
  model:
    description:
      - The gateway's model as Zorvex names it (C(TK210), C(TK230), C(TKCARD),
        C(RM350), C(RM-HUB)).
    type: str
    required: true
  variant:
    description:
      - The RM-HUB's variant (C(AB Ethernet, ASCII, DF1) or
        C(AB Ethernet, Modbus)); other models have none.
    type: str
  dest:
    description:
      - The file on the controller. Its folder is made when missing. It is
        replaced atomically, and only when the content differs.
    type: path
    required: true
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
requirements:
  - zorvex-cli on the managed host (the zorvex package)
seealso:
  - module: varnholt.zorvex.gateway_config
author:
  - Zorvex packaging (@varnholt)
'''

EXAMPLES = r'''
- name: Back up every gateway
  varnholt.zorvex.gateway_backup:
    port: "{{ gateway_port }}"
    model: "{{ gateway_model }}"
    variant: "{{ gateway_variant | default(omit) }}"
    dest: "backup/{{ inventory_hostname }}.cfg"

- name: Back up an RM-HUB on a USB adapter
  varnholt.zorvex.gateway_backup:
    port: /dev/ttyUSB0
    model: RM-HUB
    variant: AB Ethernet, Modbus
    dest: /srv/gateways/hub-7.cfg
'''

RETURN = r'''
dest:
  description: The file on the controller.
  returned: success
  type: str
  sample: backup/press-line-3.cfg
checksum:
  description: The SHA-1 of the uploaded file's content.
  returned: success
  type: str
  sample: 2aae6c35c94fcfb415dbe95f408b9ce91ee846ed
model:
  description: The model the file names.
  returned: success
  type: str
  sample: RM-HUB
variant:
  description: The variant the file names (empty for a model without variants).
  returned: success
  type: str
  sample: AB Ethernet, Modbus
'''

import base64
import os

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.varnholt.zorvex.plugins.module_utils import zorvex_cli


def main():
    # dest here is the file on the managed host that the controller's side
    # of the task chose; the content goes back to the controller.
    module = AnsibleModule(
        argument_spec=dict(
            port=dict(type='str', required=True),
            model=dict(type='str', required=True),
            variant=dict(type='str'),
            dest=dict(type='path', required=True),
        ),
        supports_check_mode=True,
    )
    arguments = ['--model', module.params['model'], '--port', module.params['port'], '-o', module.params['dest']]
    if module.params['variant']:
        arguments += ['--variant', module.params['variant']]
    rc, data, err = zorvex_cli.run(module, 'upload', arguments)
    if rc != zorvex_cli.SUCCESS or data is None:
        zorvex_cli.fail(module, rc, err)
    with open(module.params['dest'], 'rb') as uploaded:
        content = uploaded.read()
    os.unlink(module.params['dest'])
    module.exit_json(changed=False, content=base64.b64encode(content).decode('ascii'),
                     model=data.get('model', ''), variant=data.get('variant', ''))


if __name__ == '__main__':
    main()

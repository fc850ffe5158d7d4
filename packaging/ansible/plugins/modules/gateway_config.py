#!/usr/bin/python
# -*- coding: utf-8 -*-
# MIT licence (see Zorvex's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: gateway_config
short_description: Bring a Varnholt gateway to a configuration file, with read-back
version_added: 1.0.0
description:
  - Compares the gateway on I(port) with the C(.cfg) file I(src) through
    C(zorvex-cli diff --port), and downloads the file only when a setting
    differs, then reads the gateway back (C(zorvex-cli download --verify)).
  - The task is C(changed) exactly when the gateway differed from the file.
    In check mode nothing is downloaded; the task reports what would change.
  - With C(--diff) the settings that differ are shown by the caption the
    Zorvex wizard gives them, the gateway's value before and the file's after.
  - The file's header names the model and variant; the module knows nothing
    of the models itself.
  - A gateway that does not answer, a port that cannot be opened, or a file
    that the wizard would refuse fails the task with zorvex-cli's message.
    Before each exchange the gateway must be in its configuration mode (its
    Configure button pressed); the module does not wait for it.
options:
  port:
    description:
      - The gateway's port on the managed host, as C(zorvex-cli --port) takes
        it, for example C(COM17), a device path such as C(/dev/ttyUSB0), or a
        network port where zorvex-cli supports one.
    type: str
    required: true
  src:
    description:
      - The C(.cfg) file to bring the gateway to, on the controller (found
        like the C(copy) module's I(src), in the role's or playbook's C(files)
        folder when it is a relative path). It is copied to the managed host
        for the task.
    type: path
    required: true
  state:
    description:
      - C(present) is the only state; the gateway holds the file's settings.
    type: str
    choices: [present]
    default: present
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
requirements:
  - zorvex-cli on the managed host (the zorvex package)
notes:
  - Run the play with I(port) per host in the inventory; the hosts' tasks
    run in parallel up to the play's forks.
seealso:
  - module: varnholt.zorvex.gateway_backup
  - module: varnholt.zorvex.gateway_info
author:
  - Zorvex packaging (@varnholt)
'''

EXAMPLES = r'''
- name: Bring every gateway to its file, read back
  varnholt.zorvex.gateway_config:
    port: "{{ gateway_port }}"
    src: "gateways/{{ inventory_hostname }}.cfg"

- name: Which gateways differ from their files (run with --check --diff)
  varnholt.zorvex.gateway_config:
    port: /dev/ttyUSB0
    src: files/press-line-3.cfg
  check_mode: true
'''

RETURN = r'''
differences:
  description:
    - The settings in which the gateway differed from the file before the
      task, in the file's page order. Empty when nothing differed.
  returned: always
  type: list
  elements: dict
  contains:
    name:
      description: The name of the setting's control on the wizard.
      type: str
      sample: ChaDf1StationAddrLst
    caption:
      description: The caption the wizard shows beside it.
      type: str
      sample: Station Address
    file:
      description: The file's value, as the wizard shows it.
      type: str
      sample: "5"
    gateway:
      description: The gateway's value before the task.
      type: str
      sample: "6"
downloaded:
  description: Whether the file was downloaded (and read back the same).
  returned: always
  type: bool
  sample: true
not_held:
  description:
    - When the read-back after the download differs from the file (the task
      then fails), the settings that differ, as zorvex-cli lists them
      (C(name), C(caption), C(a) the file's value, C(b) the gateway's).
  returned: failure after a download
  type: list
  elements: dict
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.varnholt.zorvex.plugins.module_utils import zorvex_cli


def main():
    module = AnsibleModule(
        argument_spec=dict(
            port=dict(type='str', required=True),
            src=dict(type='path', required=True),
            state=dict(type='str', default='present', choices=['present']),
        ),
        supports_check_mode=True,
    )
    port = module.params['port']
    src = module.params['src']

    # "Changed" is what diff --port finds: the file (a) against the gateway (b).
    rc, data, err = zorvex_cli.run(module, 'diff', ['--port', port, '--', src])
    if rc not in (zorvex_cli.SUCCESS, zorvex_cli.DIFFERENT) or data is None:
        zorvex_cli.fail(module, rc, err)
    differences = [dict(name=d.get('name', ''), caption=d.get('caption', ''), file=d.get('a', ''),
                        gateway=d.get('b', '')) for d in data.get('differences', [])]
    result = dict(changed=bool(differences), differences=differences, downloaded=False)
    if module._diff:
        labels = [zorvex_cli.setting_label(d) for d in data.get('differences', [])]
        result['diff'] = dict(
            before_header='%s (gateway)' % port,
            after_header=src,
            before=''.join('%s: %s\n' % (label, d['gateway']) for label, d in zip(labels, differences)),
            after=''.join('%s: %s\n' % (label, d['file']) for label, d in zip(labels, differences)),
        )
    if not differences or module.check_mode:
        module.exit_json(**result)

    rc, data, err = zorvex_cli.run(module, 'download', ['--port', port, '--verify', '--', src])
    if rc != zorvex_cli.SUCCESS:
        left = data.get('differences', []) if data else []
        zorvex_cli.fail(module, rc, err, changed=True, differences=differences, not_held=left)
    result['downloaded'] = True
    module.exit_json(**result)


if __name__ == '__main__':
    main()

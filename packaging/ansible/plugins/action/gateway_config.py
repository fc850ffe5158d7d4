# -*- coding: utf-8 -*-
# The controller's side of varnholt.zorvex.gateway_config: src is a file on
# the controller; it is copied into the task's temporary folder on the
# managed host, and the module runs on that copy.
# MIT licence (see Zorvex's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.errors import AnsibleAction, AnsibleActionFail, AnsibleError
from ansible.module_utils.common.text.converters import to_text
from ansible.plugins.action import ActionBase


class ActionModule(ActionBase):

    TRANSFERS_FILES = True

    def run(self, tmp=None, task_vars=None):
        result = super(ActionModule, self).run(tmp, task_vars)
        del tmp
        try:
            source = self._task.args.get('src')
            if source is None:
                raise AnsibleActionFail('src is required')
            try:
                source = self._loader.get_real_file(self._find_needle('files', source))
            except AnsibleError as e:
                raise AnsibleActionFail(to_text(e))
            copy = self._connection._shell.join_path(self._connection._shell.tmpdir, 'source.cfg')
            self._transfer_file(source, copy)
            self._fixup_perms2((self._connection._shell.tmpdir, copy))
            module_args = self._task.args.copy()
            module_args['src'] = copy
            result.update(self._execute_module(module_name='varnholt.zorvex.gateway_config',
                                               module_args=module_args, task_vars=task_vars))
            # The diff names the controller's file, not its copy.
            if isinstance(result.get('diff'), dict):
                result['diff']['after_header'] = self._task.args.get('src')
        except AnsibleAction as e:
            result.update(e.result)
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        return result

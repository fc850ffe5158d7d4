# -*- coding: utf-8 -*-
# The controller's side of varnholt.zorvex.gateway_backup: the module
# uploads the gateway into a file in the task's temporary folder on the
# managed host and sends its content back; here it is compared with dest on
# the controller and, when it differs, written there atomically.
# MIT licence (see Zorvex's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import base64
import hashlib
import os
import tempfile

from ansible.errors import AnsibleAction, AnsibleActionFail
from ansible.module_utils.common.text.converters import to_bytes, to_text
from ansible.plugins.action import ActionBase


def write_atomically(path, content):
    """Writes content to path through a file beside it and a rename, so that
    path holds the old content or the new, never a part."""
    folder = os.path.dirname(path) or '.'
    if not os.path.isdir(folder):
        os.makedirs(folder)
    handle, temporary = tempfile.mkstemp(prefix='.zorvex-', dir=folder)
    try:
        with os.fdopen(handle, 'wb') as out:
            out.write(content)
            out.flush()
            os.fsync(out.fileno())
        os.chmod(temporary, 0o666 & ~current_umask())
        os.rename(temporary, path)
    except Exception:
        os.unlink(temporary)
        raise


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


class ActionModule(ActionBase):

    TRANSFERS_FILES = True

    def run(self, tmp=None, task_vars=None):
        result = super(ActionModule, self).run(tmp, task_vars)
        del tmp
        try:
            dest = self._task.args.get('dest')
            if dest is None:
                raise AnsibleActionFail('dest is required')
            dest = self._loader.path_dwim(os.path.expanduser(to_text(dest)))
            module_args = self._task.args.copy()
            module_args['dest'] = self._connection._shell.join_path(self._connection._shell.tmpdir, 'backup.cfg')
            uploaded = self._execute_module(module_name='varnholt.zorvex.gateway_backup',
                                            module_args=module_args, task_vars=task_vars)
            content = uploaded.pop('content', None)
            result.update(uploaded)
            if result.get('failed') or content is None:
                return result
            content = base64.b64decode(to_bytes(content))
            try:
                with open(dest, 'rb') as existing:
                    held = existing.read()
            except (IOError, OSError):
                held = None
            result['changed'] = held != content
            result['dest'] = dest
            result['checksum'] = hashlib.sha1(content).hexdigest()
            if result['changed'] and not self._play_context.check_mode:
                try:
                    write_atomically(dest, content)
                except (IOError, OSError) as e:
                    raise AnsibleActionFail('The backup could not be written to %s: %s' % (dest, to_text(e)))
        except AnsibleAction as e:
            result.update(e.result)
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        return result

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('ember-bolt', 'EmberBolt', 'Sorcery', NULL, 1, 0, 0, 8, 'Base', NULL, False, 0, 'NULL', '', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-bolt', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('ember-bolt', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('ember-bolt', '{
  "ID": "ember-bolt",
  "Name": "Ember Bolt",
  "CardType": 2,
  "SubType": [],
  "ManaCost": 1,
  "graphs": [
    {
      "graph": {
        "graphId": "ember-bolt.play",
        "trigger": "TestCardTrigger",
        "variables": [
          {
            "name": "Power",
            "type": "int",
            "value": 1
          },
          {
            "name": "Damage",
            "type": "int"
          },
          {
            "name": "Plays",
            "type": "int"
          }
        ],
        "nodes": [
          {
            "type": "Sequencer",
            "children": [
              1,
              2
            ]
          },
          {
            "type": "ConditionNode",
            "task": {
              "class": "IntAtLeast",
              "Value": {
                "$var": "Power"
              },
              "Limit": 1
            }
          },
          {
            "type": "ActionNode",
            "task": {
              "class": "ActionList",
              "actions": [
                {
                  "class": "RaiseInt",
                  "Target": {
                    "$var": "Damage"
                  },
                  "Amount": {
                    "$var": "Power"
                  }
                },
                {
                  "class": "RaiseInt",
                  "Target": {
                    "$var": "Plays"
                  },
                  "Amount": 1
                }
              ]
            }
          }
        ]
      },
      "ownerTrigger": "TestCardTrigger",
      "graphIndex": 0
    }
  ]
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

INSERT INTO cards (id, tolvar_id, card_type, card_sub_type, cost, power, health, color, rarity, wayrider_id, legendary, set_id, keywords, tooltips, set_icon_override, rarity_icon_override, allowed_count, visible) VALUES
('stone-warden', 'StoneWarden', 'Creature', 'Construct,Knight', 3, 2, 4, 0, 'Rare', NULL, False, 1, 'Armor', 'Armor_Tooltip', null, null, 3, True)
ON CONFLICT (id) DO UPDATE SET tolvar_id = EXCLUDED.tolvar_id, card_type = EXCLUDED.card_type, card_sub_type = EXCLUDED.card_sub_type, cost = EXCLUDED.cost, power = EXCLUDED.power, health = EXCLUDED.health, color = EXCLUDED.color, rarity = EXCLUDED.rarity, wayrider_id = EXCLUDED.wayrider_id, legendary = EXCLUDED.legendary, set_id = EXCLUDED.set_id, keywords = EXCLUDED.keywords, tooltips = EXCLUDED.tooltips, set_icon_override = EXCLUDED.set_icon_override, rarity_icon_override = EXCLUDED.rarity_icon_override, allowed_count = EXCLUDED.allowed_count, visible = EXCLUDED.visible;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-warden', 0) ON CONFLICT DO NOTHING;
INSERT INTO card_variations (card_id, variation_type_id) VALUES ('stone-warden', 1) ON CONFLICT DO NOTHING;
INSERT INTO card_json_data (card_id, json_data) VALUES ('stone-warden', '{
  "ID": "stone-warden",
  "Name": "Stone Warden",
  "CardType": 0,
  "SubType": [
    5,
    16
  ],
  "ManaCost": 3,
  "Power": 2,
  "Health": 4,
  "KeyWords": [
    {
      "Keyword": 9,
      "Magnitude": 1
    }
  ],
  "Tooltips": [
    {
      "LocsID": "Armor_Tooltip",
      "Active": true
    }
  ],
  "graphs": [
    {
      "graph": {
        "graphId": "stone-warden.debut",
        "trigger": "TestCardTrigger",
        "variables": [
          {
            "name": "Health",
            "type": "int",
            "value": 4
          },
          {
            "name": "Armor",
            "type": "int"
          }
        ],
        "nodes": [
          {
            "type": "BinarySelector",
            "task": {
              "class": "IntAtLeast",
              "Value": {
                "$var": "Health"
              },
              "Limit": 3,
              "invert": true
            },
            "children": [
              1,
              2
            ]
          },
          {
            "type": "ActionNode",
            "task": {
              "class": "ActionList",
              "actions": [
                {
                  "class": "RaiseInt",
                  "Target": {
                    "$var": "Armor"
                  },
                  "Amount": 2
                }
              ]
            }
          },
          {
            "type": "ActionNode",
            "task": {
              "class": "RaiseInt",
              "Target": {
                "$var": "Armor"
              },
              "Amount": 1
            }
          }
        ]
      },
      "ownerTrigger": "TestCardTrigger",
      "graphIndex": 0
    }
  ]
}') ON CONFLICT (card_id) DO UPDATE SET json_data = EXCLUDED.json_data;

